// Text turned into the form JNI's NewStringUTF reads ("modified UTF-8").
//
// That form is UTF-8 in which U+0000 takes two bytes and every character beyond U+FFFF is written
// as its two UTF-16 surrogates, three bytes each. Standard UTF-8 with four-byte sequences is not
// valid there, so every text we hand the VM passes through here. Both functions are pure: any
// thread may call them.
#pragma once

#include <string>
#include <string_view>

namespace launcher {

// Every code unit, a lone surrogate included, becomes exactly the Java char it stands for. The
// result never holds a zero byte.
std::string modifiedUtf8FromUtf16(std::u16string_view text);

// Each maximal subpart of an ill-formed UTF-8 sequence stands for one U+FFFD, so that whatever bytes
// the system hands us, the VM receives text it can read.
std::string modifiedUtf8FromUtf8(std::string_view text);

}  // namespace launcher
