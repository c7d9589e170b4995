// A font file, then measuring and drawing a line with whatever it read, as the game's font
// loading keeps a broken font's glyphs and goes on.
#include "bitmapfont/bitmap_font.h"
#include "fuzz/fuzz_support.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::startOnce(false);
  TBitmapFont font;
  try {
    font.Load(openMemoryStream(fuzzing::asString(data, size)), 2);
  } catch (const TException&) {
    // The load error and the stream-read error: the glyphs read so far stay.
  }
  std::string every;  // every byte but NUL
  for (int c = 1; c < 256; ++c) every += static_cast<char>(c);
  const std::string line = "Korvalo 0123\nLevel %n";
  font.Kerning.SetHKerning(1.5f);
  font.Kerning.SetVKerning(2);
  for (const std::string& text : {line, every}) {
    font.GetTxtWidth(text);
    for (std::uint8_t align = 0; align <= 2; ++align) font.DrawText(text, 512, 384, 1, align);
  }
  font.GetFontHeight();
  setDrawScale(0.5f, 2.0f);
  setDrawRotation(30);
  font.DrawText(every, 100, 100, 0, 1);
  setDrawRotation(0);
  setDrawScale(1, 1);
  flipBuffers(1);
  return 0;
}
