// Ogg through loadSound, as an effect decoded whole and as looping music decoded while it
// plays: the frame's flipBuffers hands the channel commands over and the mixer renders them.
#include "fuzz/fuzz_support.h"
#include "platform/platform.h"
#include "platform/testing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::startOnce(false);
  const std::string path = fuzzing::writeInput("data/sound/fuzz.ogg", data, size);
  for (const int flags : {0, kSoundLoop}) {
    Sound sound = loadSound(path, flags);
    if (!sound) continue;
    Channel channel = playSound(sound);
    setChannelVolume(channel, 0.5f);
    flipBuffers(1);
    platform::testing::mixFrames(8192);
    stopChannel(channel);
    flipBuffers(1);
    platform::testing::mixFrames(64);
  }
  return 0;
}
