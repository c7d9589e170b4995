// Byte-string helpers. One byte is one Latin-1 character; bytes are classified as unsigned.
#pragma once

#include <string>
#include <vector>

// Drops bytes of code 32 or less at both ends.
std::string trimString(const std::string& s);
// Leading bytes 1..32 skipped, optional sign, then "$" hex, "%" binary or decimal digits up to the
// first other byte; 0 when no digit; wraps modulo 2^32.
int stringToInt(const std::string& s);
std::string stringFromInt(int n);
// "%#.9g": 512 -> "512.000000".
std::string floatToString(double f);
std::string leftString(const std::string& s, int n);
std::string rightString(const std::string& s, int n);
// 1-based; n < 0 means the rest.
std::string midString(const std::string& s, int pos, int n = -1);
// 1-based position of the first occurrence at or after start, 0 when absent.
int findInString(const std::string& s, const std::string& sub, int start = 1);
// n separators give n + 1 pieces, empty ones included.
std::vector<std::string> splitString(const std::string& s, const std::string& sep);
// ASCII and Latin-1 letters (0xC0-0xDE <-> 0xE0-0xFE, except 0xD7 and 0xF7).
std::string toUpperString(const std::string& s);
std::string toLowerString(const std::string& s);
