#include "utf8.h"

#include <cstdint>
#include <cstring>

namespace zentrobe::utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Hands each byte of the standard encoding of cp to put.
template <class Put>
void encodeStandard(char32_t cp, Put& put) {
  if (cp < 0x80) {
    put(static_cast<char>(cp));
  } else if (cp < 0x800) {
    put(static_cast<char>(0xC0 | (cp >> 6)));
    put(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    put(static_cast<char>(0xE0 | (cp >> 12)));
    put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    put(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    put(static_cast<char>(0xF0 | (cp >> 18)));
    put(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    put(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The index of the lowest set bit of bits, which is not 0.
int lowestSetBit(std::uint64_t bits) {
#if defined(__GNUC__) || defined(__clang__)
  return __builtin_ctzll(bits);
#else
  int index = 0;
  for (; (bits & 1) == 0; bits >>= 1) ++index;
  return index;
#endif
}

// The first position from i on, before `length`, whose byte is 0 or 0x80 and
// above, else `length`. Names and paths are mostly ASCII, so eight bytes are
// looked at a time. In a word, a byte of 0 borrows into its own top bit (and
// perhaps into those of the bytes after it), one of 0x80 or more has its top
// bit set, and no other byte before the first such has: on these little-endian
// machines the lowest flag is the first byte sought.
std::size_t skipAscii(const unsigned char* bytes, std::size_t i, std::size_t length) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kTops = 0x8080808080808080u;
  for (std::uint64_t word; length - i >= sizeof word; i += sizeof word) {
    std::memcpy(&word, bytes + i, sizeof word);
    const std::uint64_t flags = (((word - kOnes) & ~word) | word) & kTops;
    if (flags != 0) return i + static_cast<std::size_t>(lowestSetBit(flags) / 8);
  }
  while (i < length && static_cast<unsigned>(bytes[i]) - 1u < 0x7Fu) ++i;
  return i;
}

// Decodes one well-formed sequence of standard UTF-8 at text[i]; returns its
// length, or 0 when the bytes there are ill-formed.
std::size_t decodeStandard(const unsigned char* text, std::size_t length, std::size_t i, char32_t& cp) {
  const unsigned char lead = text[i];
  std::size_t size;
  char32_t min;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2, min = 0x80, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3, min = 0x800, cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4, min = 0x10000, cp = lead & 0x07;
  } else {
    return 0;
  }
  if (length - i < size) return 0;
  for (std::size_t k = 1; k < size; ++k) {
    if (!isContinuation(text[i + k])) return 0;
    cp = (cp << 6) | (text[i + k] & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return size;
}

// Decodes one sequence of modified UTF-8 (at most three bytes, as the VM
// writes it); returns its length, or 0 at the end of the text.
std::size_t decodeModified(const unsigned char* text, char32_t& unit) {
  const unsigned char lead = text[0];
  if (lead == 0) return 0;
  if (lead < 0x80) {
    unit = lead;
    return 1;
  }
  // An overlong form, but C0 80 (U+0000 as the VM writes it), becomes U+FFFD: the VM never
  // writes one, and none may turn into a character ("C0 AF" into "/") on its way to Steamworks.
  if ((lead & 0xE0) == 0xC0 && isContinuation(text[1])) {
    unit = ((lead & 0x1F) << 6) | (text[1] & 0x3F);
    if (unit < 0x80 && unit != 0) unit = kReplacement;
    return 2;
  }
  if ((lead & 0xF0) == 0xE0 && isContinuation(text[1]) && isContinuation(text[2])) {
    unit = ((lead & 0x0F) << 12) | ((text[1] & 0x3F) << 6) | (text[2] & 0x3F);
    if (unit < 0x800) unit = kReplacement;
    return 3;
  }
  unit = kReplacement;  // the VM never writes this; skip the byte
  return 1;
}

// The length of a sequence at text that the standard form keeps as it stands: a two- or
// three-byte character, not overlong, not U+0000 and not a surrogate; 0 for any other.
std::size_t keptAsItStands(const unsigned char* text) {
  char32_t unit = 0;
  const std::size_t n = decodeModified(text, unit);
  if (n < 2 || unit == 0 || (unit >= 0xD800 && unit <= 0xDFFF)) return 0;
  if (unit == kReplacement && !(text[0] == 0xEF && text[1] == 0xBF && text[2] == 0xBD)) return 0;
  return n;
}

// Unicode's maximal subpart: how many bytes from text[i] on begin a well-formed sequence without
// completing one (at least 1). Each such stretch reads as one U+FFFD, as in the decoders of Java
// and of browsers.
std::size_t maximalSubpart(const unsigned char* text, std::size_t length, std::size_t i) {
  const unsigned char lead = text[i];
  std::size_t size;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 1;
  }
  std::size_t n = 1;
  for (; n < size && i + n < length; ++n) {
    const unsigned char byte = text[i + n];
    if (n == 1 ? (byte < low || byte > high) : !isContinuation(byte)) break;
  }
  return n;
}

// Hands each byte of the standard form of modified text to put.
template <class Put>
void convertToStandard(const char* modified, Put& put) {
  auto* p = reinterpret_cast<const unsigned char*>(modified);
  char32_t unit = 0;
  while (std::size_t n = decodeModified(p, unit)) {
    p += n;
    if (unit == 0) break;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      char32_t low = 0;
      std::size_t m = decodeModified(p, low);
      if (m != 0 && low >= 0xDC00 && low <= 0xDFFF) {
        p += m;
        encodeStandard(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), put);
        continue;
      }
      unit = kReplacement;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      unit = kReplacement;
    }
    encodeStandard(unit, put);
  }
}

// The first position from i on, before `length`, where the text stops being
// one the VM reads as it is: a byte of 0, a sequence the VM cannot read, or
// `length`. isVmReadable and scanField call it only past ASCII text, and it
// is kept out of line, so that their common path saves no registers.
#if defined(_MSC_VER)
__declspec(noinline)
#else
__attribute__((noinline))
#endif
std::size_t vmReadableUpTo(const unsigned char* bytes, std::size_t i, std::size_t length) {
  while (i < length && bytes[i] != 0) {
    char32_t cp = 0;
    std::size_t n = decodeStandard(bytes, length, i, cp);
    if (n == 0 || n == 4) break;
    i = skipAscii(bytes, i + n, length);
  }
  return i;
}

}  // namespace

bool needsStandardForm(const char* modified) {
  // Every string argument passes through here on every call, and nearly all
  // are ASCII: a run of bytes from 1 to 0x7F is passed over with one
  // comparison each, and only the sequence that ends it is looked at closely.
  for (auto* p = reinterpret_cast<const unsigned char*>(modified);;) {
    while (static_cast<signed char>(*p) > 0) ++p;
    if (*p == 0) return false;
    const std::size_t kept = keptAsItStands(p);
    if (kept == 0) return true;
    p += kept;
  }
}

bool holdsNul(const char* modified) {
  auto* p = reinterpret_cast<const unsigned char*>(modified);
  char32_t unit = 0;
  while (std::size_t n = decodeModified(p, unit)) {
    if (unit == 0) return true;
    p += n;
  }
  return false;
}

std::size_t standardSize(const char* modified) {
  std::size_t size = 0;
  auto count = [&size](char) { ++size; };
  convertToStandard(modified, count);
  return size;
}

void toStandard(const char* modified, char* out) {
  auto write = [&out](char byte) { *out++ = byte; };
  convertToStandard(modified, write);
  *out = '\0';
}

bool isVmReadable(const char* text, std::size_t length) {
  auto* bytes = reinterpret_cast<const unsigned char*>(text);
  const std::size_t i = skipAscii(bytes, 0, length);
  return i == length || vmReadableUpTo(bytes, i, length) == length;
}

FieldText scanField(const char* field, std::size_t size) {
  auto* bytes = reinterpret_cast<const unsigned char*>(field);
  // One pass finds the terminator and checks the text before it.
  std::size_t i = skipAscii(bytes, 0, size);
  if (i < size && bytes[i] != 0) i = vmReadableUpTo(bytes, i, size);
  if (i < size && bytes[i] == 0) return {i, true};
  // No terminator (never handed over as it is), or text to be converted, of
  // which only the end is wanted now.
  const void* end = std::memchr(bytes + i, 0, size - i);
  return {end ? static_cast<std::size_t>(static_cast<const unsigned char*>(end) - bytes) : size, false};
}

std::size_t toUtf16(const char* text, std::size_t length, char16_t* out) {
  char16_t* const start = out;
  auto* bytes = reinterpret_cast<const unsigned char*>(text);
  for (std::size_t i = 0; i < length;) {
    char32_t cp = 0;
    std::size_t n = decodeStandard(bytes, length, i, cp);
    if (n == 0) {
      *out++ = static_cast<char16_t>(kReplacement);
      i += maximalSubpart(bytes, length, i);
      continue;
    }
    i += n;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      *out++ = static_cast<char16_t>(cp);
    }
  }
  return static_cast<std::size_t>(out - start);
}

}  // namespace zentrobe::utf8
