// Steamworks' text on its way to the VM: toUtf16 and isVmReadable against the oracle's reading of
// UTF-8, one U+FFFD per maximal subpart of an ill-formed sequence.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "oracle.h"
#include "utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  std::u16string units(size, u'\0');
  units.resize(zentrobe::utf8::toUtf16(text, size, units.data()));
  if (units != oracle::utf16Of(oracle::decodeUtf8(data, size))) std::abort();
  if (zentrobe::utf8::isVmReadable(text, size) != oracle::vmReadable(data, size)) std::abort();
  return 0;
}
