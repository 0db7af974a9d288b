// A text field of a Steamworks structure as an event's handler reads it: scanField finds the text
// within the field, never past it, and says whether the VM reads it as it is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "oracle.h"
#include "utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A field of its own, so that AddressSanitizer sees any read past its end.
  std::unique_ptr<char[]> field(new char[size == 0 ? 1 : size]);
  std::memcpy(field.get(), data, size);
  const zentrobe::utf8::FieldText found = zentrobe::utf8::scanField(field.get(), size);

  const void* end = std::memchr(data, 0, size);
  const std::size_t length = end ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - data) : size;
  if (found.length != length) std::abort();
  if (found.vmReadable != (end != nullptr && oracle::vmReadable(data, length))) std::abort();
  return 0;
}
