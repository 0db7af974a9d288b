// The VM speaks modified UTF-8 (U+0000 as C0 80, characters beyond U+FFFF as
// two encoded surrogates); Steamworks speaks standard UTF-8. The two agree on
// everything else, so conversion is needed only for text that holds such
// characters, and the common case passes through untouched.
#pragma once

#include <cstddef>

namespace zentrobe::utf8 {

// True when modified UTF-8 text from the VM differs from its standard form:
// for every text that toStandard would change.
bool needsStandardForm(const char* modified);

// True when modified UTF-8 text holds U+0000 (C0 80), which no C string can
// carry. Such text needs its standard form, so only that path asks.
bool holdsNul(const char* modified);

// The standard UTF-8 form of modified UTF-8 text. A U+0000 ends the text (a C
// string cannot carry it); an unpaired surrogate, an overlong form and a byte
// that begins no sequence become U+FFFD. standardSize
// is its length in bytes; toStandard writes it and a NUL into `out`, which holds
// standardSize(modified) + 1 bytes. (The caller owns the memory: the bridge's
// Windows build has no std::string.)
std::size_t standardSize(const char* modified);
void toStandard(const char* modified, char* out);

// True when standard UTF-8 text can be handed to the VM as it is: well formed,
// and without U+0000 or characters beyond U+FFFF.
bool isVmReadable(const char* text, std::size_t length);

// A fixed text field, as Steamworks' structures hold them: the length of its
// text, up to its first NUL and never past its end, and whether the field can
// be handed to the VM as it is: terminated, and its text VM-readable.
struct FieldText {
  std::size_t length;
  bool vmReadable;
};
FieldText scanField(const char* field, std::size_t size);

// UTF-16 of standard UTF-8 text; each maximal subpart of an ill-formed sequence
// (Unicode's recommended practice: "E3 8A" is one) becomes one U+FFFD.
// Writes into `out`, which holds `length` units (no byte yields more than one
// unit), and returns the number of units written.
std::size_t toUtf16(const char* text, std::size_t length, char16_t* out);

}  // namespace zentrobe::utf8
