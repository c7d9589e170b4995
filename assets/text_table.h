// TLanguage: the key/value table every text the player reads comes from.
#pragma once

#include <map>
#include <string>

class TLanguage {
 public:
  std::map<std::string, std::string> lang;
  std::string delimiter;
  std::string url;
  std::string undefined = "_UNDEF_";

  // Adds the file's lines to the table; a missing file adds nothing.
  int loadFromDisk(const std::string& path, const std::string& delim);
  int reload();
  // The stored text, or "_UNDEF_" + key when there is none or it is empty.
  std::string getValue(const std::string& key) const;
};

extern TLanguage gLanguage;
