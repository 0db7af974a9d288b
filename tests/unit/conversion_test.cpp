#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "jni/booleans.h"
#include "jni/handle.h"
#include "utf8.h"

namespace nimbrel {
namespace {

TEST(Booleans, OnlyJniTrueCountsAsTrue) {
  struct Case {
    jboolean in;
    bool expected;
  };
  for (Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{255, false}}) {
    EXPECT_EQ(fromJBoolean(c.in), c.expected) << int(c.in);
  }
}

TEST(Booleans, SteamworksBytesBecomeZeroOrOne) {
  for (int byte : {1, 2, 0x80, 0xFF}) EXPECT_EQ(toJBoolean(static_cast<SteamBool>(byte)), JNI_TRUE) << byte;
  EXPECT_EQ(toJBoolean(0), JNI_FALSE);
}

TEST(Handles, RoundTripWholeAddress) {
  int object = 0;
  EXPECT_EQ(fromHandle<int>(toHandle(&object)), &object);
  EXPECT_EQ(toHandle(nullptr), 0);
  EXPECT_EQ(fromHandle<int>(0), nullptr);
}

struct Utf8Case {
  const char* name;
  std::string modified;  // as the VM writes it
  std::string standard;  // as Steamworks reads it
};

void PrintTo(const Utf8Case& c, std::ostream* os) {
  *os << c.name;
}

class ToStandard : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(ToStandard, Converts) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(zentrobe::utf8::needsStandardForm(c.modified.c_str()), c.modified != c.standard);
  std::string standard(zentrobe::utf8::standardSize(c.modified.c_str()) + 1, 'x');
  zentrobe::utf8::toStandard(c.modified.c_str(), standard.data());
  ASSERT_EQ(standard.back(), '\0');
  standard.pop_back();
  EXPECT_EQ(standard, c.standard);
  // A string argument holding U+0000 is refused rather than cut.
  EXPECT_EQ(zentrobe::utf8::holdsNul(c.modified.c_str()), c.modified.find("\xC0\x80") != std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToStandard,
    ::testing::Values(Utf8Case{"ascii", "kills", "kills"},
                      Utf8Case{"two_and_three_bytes", "Zentr\xC3\xB6" "be \xE2\x82\xAC", "Zentr\xC3\xB6" "be \xE2\x82\xAC"},
                      // U+1F600 as two surrogates (ED A0 BD, ED B8 80) becomes one four-byte sequence
                      Utf8Case{"emoji", "a\xED\xA0\xBD\xED\xB8\x80z", "a\xF0\x9F\x98\x80z"},
                      // U+0000 (C0 80) ends a C string
                      Utf8Case{"nul", "ab\xC0\x80" "cd", "ab"},
                      Utf8Case{"lone_high_surrogate", "a\xED\xA0\xBDz", "a\xEF\xBF\xBDz"},
                      Utf8Case{"lone_low_surrogate", "\xED\xB8\x80", "\xEF\xBF\xBD"},
                      // U+D7FF, the last character before the surrogates, has the same lead byte
                      Utf8Case{"last_before_surrogates", "a\xED\x9F\xBFz", "a\xED\x9F\xBFz"},
                      // a Java string's lone U+DFFF, the last surrogate, as the VM writes it; and U+E000,
                      // the first character after the surrogates
                      Utf8Case{"last_surrogate", "a\xED\xBF\xBFz", "a\xEF\xBF\xBDz"},
                      Utf8Case{"first_after_surrogates", "a\xEE\x80\x80z", "a\xEE\x80\x80z"},
                      // U+E000 is no low surrogate: the high one before it stands alone
                      Utf8Case{"high_surrogate_before_ue000", "\xED\xA0\x80\xEE\x80\x80", "\xEF\xBF\xBD\xEE\x80\x80"},
                      // the first and last character of each encoded length
                      Utf8Case{"u007f_u0080", "\x7F\xC2\x80", "\x7F\xC2\x80"},
                      Utf8Case{"u07ff_u0800", "\xDF\xBF\xE0\xA0\x80", "\xDF\xBF\xE0\xA0\x80"},
                      Utf8Case{"uffff", "\xEF\xBF\xBF", "\xEF\xBF\xBF"},
                      Utf8Case{"u10000", "\xED\xA0\x80\xED\xB0\x80", "\xF0\x90\x80\x80"},
                      Utf8Case{"u10ffff", "\xED\xAF\xBF\xED\xBF\xBF", "\xF4\x8F\xBF\xBF"},
                      // a U+FFFD of the text's own stays as it is
                      Utf8Case{"replacement_character", "a\xEF\xBF\xBDz", "a\xEF\xBF\xBDz"},
                      // overlong forms never become the character they spell ("/" here)
                      Utf8Case{"overlong_slash", "a\xC0\xAFz", "a\xEF\xBF\xBDz"},
                      Utf8Case{"overlong_three_bytes", "\xE0\x80\xAF", "\xEF\xBF\xBD"},
                      // U+0080 and U+07FF in three bytes: the lowest and highest overlong forms above
                      // ASCII, which a check against 0x80 alone would let through
                      Utf8Case{"overlong_u0080", "a\xE0\x82\x80z", "a\xEF\xBF\xBDz"},
                      Utf8Case{"overlong_u07ff", "a\xE0\x9F\xBFz", "a\xEF\xBF\xBDz"},
                      Utf8Case{"overlong_c1", "\xC1\xBF", "\xEF\xBF\xBD"},
                      // bytes that begin no sequence the VM writes
                      Utf8Case{"lone_continuation", "a\x80z", "a\xEF\xBF\xBDz"},
                      Utf8Case{"four_byte_lead", "\xF0\x9F\x98\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VmReadable, AcceptsWhatModifiedUtf8Shares) {
  for (std::string text : {std::string("kills"), std::string("\xC3\xB6\xE2\x82\xAC"), std::string(),
                           // either side of the surrogates, and the first character of three bytes
                           std::string("\xED\x9F\xBF\xEE\x80\x80\xE0\xA0\x80")}) {
    EXPECT_TRUE(zentrobe::utf8::isVmReadable(text.data(), text.size())) << text;
  }
}

TEST(VmReadable, RejectsWhatTheVmCannotRead) {
  for (std::string text : {std::string("\xF0\x9F\x98\x80"),   // beyond U+FFFF
                           std::string("\xC0\x80"),           // overlong NUL
                           std::string("\xED\xA0\xBD"),       // encoded surrogate
                           std::string("\xED\xBF\xBF"),       // the last surrogate
                           std::string("\xE0\x9F\xBF"),       // the last overlong three-byte form
                           std::string("a\xFF" "b"),          // never valid
                           std::string("\xE2\x82"),           // cut short
                           std::string("\xC3\xB6\x80")}) {    // stray continuation
    EXPECT_FALSE(zentrobe::utf8::isVmReadable(text.data(), text.size()));
  }
}

struct FieldCase {
  const char* name;
  std::string field;  // the whole field, NULs and bytes after them included
  std::size_t length;
  bool vmReadable;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << c.name;
}

class ScanField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ScanField, FindsTheTextAndWhetherTheVmReadsItAsItIs) {
  const FieldCase& c = GetParam();
  const zentrobe::utf8::FieldText text = zentrobe::utf8::scanField(c.field.data(), c.field.size());
  EXPECT_EQ(text.length, c.length);
  EXPECT_EQ(text.vmReadable, c.vmReadable);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Cases, ScanField,
    ::testing::Values(FieldCase{"short", "kills\0xyz"s, 5, true},
                      FieldCase{"empty", "\0abc"s, 0, true},
                      // terminators before, at and after an eight-byte step
                      FieldCase{"nul_at_7", "ACH_WIN\0abcdefgh"s, 7, true},
                      FieldCase{"nul_at_8", "ACH_WINS\0abcdefg"s, 8, true},
                      FieldCase{"nul_at_17", "ACH_WIN_ONE_GAMES\0ab"s, 17, true},
                      // filled to its end: its last byte is text, and the VM may not read past it
                      FieldCase{"full", "ACH_WIN_ONE_GAME"s, 16, false},
                      FieldCase{"full_short", "abc"s, 3, false},
                      FieldCase{"two_and_three_bytes", "Zentr\xC3\xB6" "be \xE2\x82\xAC\0\xFF"s, 13, true},
                      // what must be converted still ends at its first NUL
                      FieldCase{"beyond_u_ffff", "ab\xF0\x9F\x98\x80" "cdefghij\0kl"s, 14, false},
                      FieldCase{"ill_formed_late", "abcdefghij\xFF" "k\0lm"s, 12, false},
                      FieldCase{"ill_formed_unterminated", "abcdefghij\xFF" "k"s, 12, false},
                      FieldCase{"cut_short_by_nul", "ab\xE2\x82\0c"s, 4, false},
                      // bytes after the terminator are never looked at as text
                      FieldCase{"junk_after_nul", "ab\0\xFF\xC0\x80"s, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

std::u16string toUtf16(const std::string& text) {
  std::u16string units(text.size(), u'\0');
  units.resize(zentrobe::utf8::toUtf16(text.data(), text.size(), units.data()));
  return units;
}

TEST(Utf16, DecodesAndReplaces) {
  EXPECT_EQ(toUtf16("a\xF0\x9F\x98\x80"), std::u16string(u"a\U0001F600"));
  EXPECT_EQ(toUtf16("a\xFF\xE2\x82" "b"), std::u16string(u"a\uFFFD\uFFFDb"));
}

// The first and last character of each encoded length, on both sides of each boundary, and the
// characters on either side of the surrogates.
TEST(Utf16, EveryLengthAtItsBounds) {
  struct Case {
    const char* utf8;
    std::u16string utf16;
  };
  const Case cases[] = {{"\x7F", u"\u007F"},
                        {"\xC2\x80", u"\u0080"},
                        {"\xDF\xBF", u"\u07FF"},
                        {"\xE0\xA0\x80", u"\u0800"},
                        {"\xED\x9F\xBF", u"\uD7FF"},
                        {"\xEE\x80\x80", u"\uE000"},
                        {"\xEF\xBF\xBF", u"\uFFFF"},
                        {"\xF0\x90\x80\x80", u"\U00010000"},
                        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"}};
  for (const Case& c : cases) EXPECT_EQ(toUtf16(c.utf8), c.utf16) << c.utf8;
}

// One U+FFFD per maximal subpart of an ill-formed sequence, as Unicode recommends and Java's own
// decoder does.
TEST(Utf16, OneReplacementPerMaximalSubpart) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"cut-off three-byte sequence", "\xE3\x8A", u"\uFFFD"},
      {"cut-off sequence before ASCII", "\xE3\x8A" "A", u"\uFFFDA"},
      {"cut-off four-byte sequence", "\xF0\x9F\x98", u"\uFFFD"},
      {"overlong two-byte form", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong three-byte form", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      // after E0 the bytes below A0 begin overlong forms, up to E0 9F BF (U+07FF)
      {"overlong U+0080", "\xE0\x82\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"overlong U+07FF", "\xE0\x9F\xBF", u"\uFFFD\uFFFD\uFFFD"},
      {"cut off after E0 A0", "\xE0\xA0", u"\uFFFD"},
      {"a surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      // after ED the bytes from A0 up to BF begin surrogates, up to ED BF BF (U+DFFF)
      {"the last surrogate", "\xED\xBF\xBF", u"\uFFFD\uFFFD\uFFFD"},
      {"cut off after ED 9F", "\xED\x9F", u"\uFFFD"},
      // after F0 the bytes below 90 begin overlong forms, up to F0 8F BF BF (U+FFFF); after F4 those
      // from 90 on begin characters beyond U+10FFFF
      {"overlong U+FFFF", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"cut off after F0 90", "\xF0\x90", u"\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"cut off after F4 8F BF", "\xF4\x8F\xBF", u"\uFFFD"},
      {"a lone continuation byte", "\x80" "b", u"\uFFFDb"},
  };
  for (const Case& c : cases) EXPECT_EQ(toUtf16(c.utf8), c.utf16) << c.name;
}

}  // namespace
}  // namespace nimbrel
