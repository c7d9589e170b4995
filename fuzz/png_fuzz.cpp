// PNG through loadImage, from a file and from the middle of a stream as the font reader reads
// it: a picture comes back with a size and draws, or none comes back.
#include "fuzz/fuzz_support.h"
#include "fuzz/picture_check.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::startOnce(false);
  fuzzing::checkPicture(loadImage(fuzzing::writeInput("data/picture.png", data, size), kImageDefault));
  Stream stream = openMemoryStream("ab" + fuzzing::asString(data, size));
  stream->Seek(2);
  fuzzing::checkPicture(loadImage(stream, 2));
  fuzzing::promise(stream->Pos() >= 2 && stream->Pos() <= stream->Size(), "the stream stays within its bytes");
  return 0;
}
