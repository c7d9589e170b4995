// TLanguage: reading "key=value" lines, comments, and the lookup with its visible fallback.
#include "assets/text_table.h"

#include "platform/files.h"
#include "platform/text.h"
#include "shell/game_state.h"

TLanguage gLanguage;

int TLanguage::loadFromDisk(const std::string& path, const std::string& delim) {
  delimiter = delim;
  Stream file = openFileRead(path);
  if (!file) {
    gameLog("text table missing: " + path);
  } else {
    const std::string& bytes = file->Bytes();
    while (!streamEof(file)) {
      // A run of empty lines (each ends at an LF or a NUL) sets the empty key once as it would
      // each time; a huge file of zeros must not cost a pass through the loop per byte.
      std::size_t at = file->Pos();
      if (bytes[at] == '\n' || bytes[at] == '\0') {
        while (at < bytes.size() && (bytes[at] == '\n' || bytes[at] == '\0')) ++at;
        file->Seek(at);
        lang[""] = "";
        continue;
      }
      std::string t = trimString(streamReadLine(file));
      if (!t.empty() && t[0] == '#') continue;
      // Split at the first delimiter; spaces around it stay part of key and value.
      int p = findInString(t, delimiter);
      std::string key = p > 1 ? t.substr(0, static_cast<std::size_t>(p - 1)) : "";
      std::string value = static_cast<std::size_t>(p) < t.size() ? t.substr(static_cast<std::size_t>(p)) : "";
      lang[key] = value;
    }
    closeFile(file);
  }
  url = path;
  return 0;
}

int TLanguage::reload() {
  lang.clear();
  return loadFromDisk(url, delimiter);
}

std::string TLanguage::getValue(const std::string& key) const {
  auto it = lang.find(key);
  if (it == lang.end() || it->second.empty()) return undefined + key;
  return it->second;
}
