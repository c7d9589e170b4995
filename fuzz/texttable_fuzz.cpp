// The text table: any file loads, and every key reads back its text or the undefined marker.
#include "assets/text_table.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::startOnce(false);
  const std::string path = fuzzing::writeInput("data/texts/codetexts.txt", data, size);
  TLanguage table;
  table.loadFromDisk(path, "=");
  for (const auto& [key, value] : table.lang) {
    fuzzing::promise(table.getValue(key) == (value.empty() ? "_UNDEF_" + key : value), "a key reads its text");
  }
  table.getValue("");
  table.getValue("startgame");
  table.reload();
  return 0;
}
