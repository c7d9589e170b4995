// Byte-string helpers: one byte is one Latin-1 character, classified as unsigned.
#include "platform/text.h"

#include <cstdint>
#include <cstdio>

namespace {

// Cuts, searches, converts and re-cases strings one byte at a time. Letter and digit tests work on
// unsigned bytes, because plain char may be signed and 0xE4 would then compare as -28 and miss its
// range. Positions count from 1, with 0 for "not found", and out-of-range positions and lengths
// are clamped or give an empty string. Each function returns a new value and keeps no state, so
// calls can come in any order.
unsigned char byteAt(const std::string& s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// 0xC0-0xDE and 0xE0-0xFE are the Latin-1 letter pairs; 0xD7 and 0xF7 are the signs between.
bool isLatinUpper(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7); }
bool isLatinLower(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7); }

int digitValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // 99 is above every radix used here, so the caller's d >= radix test stops at any non-digit.
  return 99;
}

}  // namespace

std::string trimString(const std::string& s) {
  std::size_t begin = 0, end = s.size();
  while (begin < end && byteAt(s, begin) <= 32) ++begin;
  while (end > begin && byteAt(s, end - 1) <= 32) --end;
  return s.substr(begin, end - begin);
}

int stringToInt(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && byteAt(s, i) >= 1 && byteAt(s, i) <= 32) ++i;
  bool negative = false;
  // Only one sign is taken, and it comes before the radix mark: "-$10" gives -16, while "--5"
  // gives 0.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int radix = 10;
  if (i < s.size() && s[i] == '$') {
    radix = 16;
    ++i;
  } else if (i < s.size() && s[i] == '%') {
    radix = 2;
    ++i;
  }
  // Unsigned, because signed overflow would be undefined; "4294967295" comes out as -1.
  std::uint32_t value = 0;  // wraps modulo 2^32
  for (; i < s.size(); ++i) {
    int d = digitValue(byteAt(s, i));
    if (d >= radix) break;
    value = value * static_cast<std::uint32_t>(radix) + static_cast<std::uint32_t>(d);
  }
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

std::string stringFromInt(int n) { return std::to_string(n); }

std::string floatToString(double f) {
  char buf[64];
  // The # keeps trailing zeros, so 0.5 becomes "0.500000000". From 1e9 on the exponent form
  // appears: "1.00000000e+09".
  std::snprintf(buf, sizeof buf, "%#.9g", f);
  return buf;
}

std::string leftString(const std::string& s, int n) {
  if (n <= 0) return "";
  return s.substr(0, static_cast<std::size_t>(n));
}

std::string rightString(const std::string& s, int n) {
  if (n <= 0) return "";
  std::size_t k = static_cast<std::size_t>(n);
  return k >= s.size() ? s : s.substr(s.size() - k);
}

std::string midString(const std::string& s, int pos, int n) {
  // With pos -1 and n 4 on "abcdef", positions -1 and 0 use up two of the four, so len is 2 and
  // the result is "ab".
  if (n >= 0 && pos < 1) {
    // The part before the first character counts against the length.
    long long len = static_cast<long long>(n) + pos - 1;
    if (len <= 0) return "";
    n = static_cast<int>(len);
  }
  if (pos < 1) pos = 1;
  std::size_t start = static_cast<std::size_t>(pos) - 1;
  if (start >= s.size()) return "";
  return n < 0 ? s.substr(start) : s.substr(start, static_cast<std::size_t>(n));
}

int findInString(const std::string& s, const std::string& sub, int start) {
  if (sub.empty()) return 0;
  if (start < 1) start = 1;
  std::size_t at = s.find(sub, static_cast<std::size_t>(start) - 1);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

std::vector<std::string> splitString(const std::string& s, const std::string& sep) {
  std::vector<std::string> pieces;
  // An empty separator would match at the same place for ever, so the loop below must not see one.
  if (sep.empty()) {
    pieces.push_back(s);
    return pieces;
  }
  std::size_t from = 0;
  for (;;) {
    std::size_t at = s.find(sep, from);
    if (at == std::string::npos) break;
    pieces.push_back(s.substr(from, at - from));
    from = at + sep.size();
  }
  // The rest is added even when empty: "a," gives "a" and "", and an empty string gives one empty
  // piece.
  pieces.push_back(s.substr(from));
  return pieces;
}

std::string toUpperString(const std::string& s) {
  std::string out = s;
  for (char& c : out) {
    // The two cases lie 32 apart: 0xE4 becomes 0xC4. 0xDF and 0xFF have no partner in Latin-1 and
    // stay as they are.
    if (isLatinLower(static_cast<unsigned char>(c))) c = static_cast<char>(static_cast<unsigned char>(c) - 32);
  }
  return out;
}

std::string toLowerString(const std::string& s) {
  std::string out = s;
  for (char& c : out) {
    if (isLatinUpper(static_cast<unsigned char>(c))) c = static_cast<char>(static_cast<unsigned char>(c) + 32);
  }
  return out;
}
