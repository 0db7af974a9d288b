// Oracles for the fuzz targets, written from the definitions and not from the code under test:
// UTF-8 as Unicode defines it (Table 3-7 of the standard, and its recommended practice for
// U+FFFD), and the Java VM's modified UTF-8 as its class-file format defines it. Slow and plain on
// purpose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace oracle {

// Table 3-7: the byte ranges of each well-formed sequence, by lead byte.
struct Shape {
  int length;                    // 0: no sequence starts with this byte
  unsigned char low[4], high[4];  // the range of each byte
};

inline Shape shapeOf(unsigned char lead) {
  if (lead <= 0x7F) return {1, {0x00}, {0x7F}};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, {lead, 0x80}, {lead, 0xBF}};
  if (lead == 0xE0) return {3, {lead, 0xA0, 0x80}, {lead, 0xBF, 0xBF}};
  if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) return {3, {lead, 0x80, 0x80}, {lead, 0xBF, 0xBF}};
  if (lead == 0xED) return {3, {lead, 0x80, 0x80}, {lead, 0x9F, 0xBF}};
  if (lead == 0xF0) return {4, {lead, 0x90, 0x80, 0x80}, {lead, 0xBF, 0xBF, 0xBF}};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, {lead, 0x80, 0x80, 0x80}, {lead, 0xBF, 0xBF, 0xBF}};
  if (lead == 0xF4) return {4, {lead, 0x80, 0x80, 0x80}, {lead, 0x8F, 0xBF, 0xBF}};
  return {0, {0}, {0}};
}

// How many bytes from `at` match the shape of the sequence their first byte starts.
inline int matching(const unsigned char* bytes, std::size_t size, std::size_t at, const Shape& shape) {
  int n = 0;
  while (n < shape.length && at + n < size && bytes[at + n] >= shape.low[n] && bytes[at + n] <= shape.high[n]) ++n;
  return n;
}

inline char32_t value(const unsigned char* bytes, std::size_t at, int length) {
  if (length == 1) return bytes[at];
  char32_t cp = bytes[at] & (0xFF >> (length + 1));
  for (int k = 1; k < length; ++k) cp = (cp << 6) | (bytes[at + k] & 0x3F);
  return cp;
}

// The code points of UTF-8 bytes, one U+FFFD per maximal subpart of an ill-formed sequence.
inline std::vector<char32_t> decodeUtf8(const unsigned char* bytes, std::size_t size) {
  std::vector<char32_t> out;
  for (std::size_t at = 0; at < size;) {
    const Shape shape = shapeOf(bytes[at]);
    const int n = shape.length == 0 ? 0 : matching(bytes, size, at, shape);
    if (shape.length != 0 && n == shape.length) {
      out.push_back(value(bytes, at, n));
      at += n;
    } else {
      out.push_back(0xFFFD);
      at += n == 0 ? 1 : n;
    }
  }
  return out;
}

inline std::u16string utf16Of(const std::vector<char32_t>& points) {
  std::u16string out;
  for (char32_t cp : points) {
    if (cp >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

inline std::string utf8Of(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// Whether standard UTF-8 bytes are what the VM reads as they are: well formed, with no U+0000 and
// nothing beyond U+FFFF (which the VM writes as two surrogates).
inline bool vmReadable(const unsigned char* bytes, std::size_t size) {
  for (std::size_t at = 0; at < size;) {
    const Shape shape = shapeOf(bytes[at]);
    if (shape.length == 0 || shape.length == 4 || bytes[at] == 0) return false;
    if (matching(bytes, size, at, shape) != shape.length) return false;
    at += shape.length;
  }
  return true;
}

// The VM's modified UTF-8, read one unit at a time: U+0000 as C0 80, other characters in their
// shortest form of one to three bytes, characters beyond U+FFFF as two surrogates. What the VM
// never writes (an overlong form, a byte that starts nothing, a cut-off sequence) reads as
// U+FFFD, byte by byte where no whole form is there.
struct ModifiedText {
  std::string standard;  // up to the first U+0000, surrogate pairs joined, lone ones as U+FFFD
  bool holdsNul = false;
};

inline ModifiedText readModified(const unsigned char* text) {
  std::vector<char32_t> units;
  for (std::size_t at = 0; text[at] != 0;) {
    const unsigned char lead = text[at];
    const auto cont = [&](std::size_t k) { return (text[at + k] & 0xC0) == 0x80; };
    if (lead < 0x80) {
      units.push_back(lead);
      at += 1;
    } else if ((lead & 0xE0) == 0xC0 && cont(1)) {
      const char32_t u = ((lead & 0x1F) << 6) | (text[at + 1] & 0x3F);
      units.push_back(u == 0 || u >= 0x80 ? u : 0xFFFD);
      at += 2;
    } else if ((lead & 0xF0) == 0xE0 && cont(1) && cont(2)) {
      const char32_t u = ((lead & 0x0F) << 12) | ((text[at + 1] & 0x3F) << 6) | (text[at + 2] & 0x3F);
      units.push_back(u >= 0x800 ? u : 0xFFFD);
      at += 3;
    } else {
      units.push_back(0xFFFD);
      at += 1;
    }
  }
  ModifiedText out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i] == 0) {
      out.holdsNul = true;
      break;
    }
  }
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t u = units[i];
    if (u == 0) break;
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      u = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      u = 0xFFFD;
    }
    out.standard += utf8Of(u);
  }
  return out;
}

}  // namespace oracle
