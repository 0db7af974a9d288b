// The VM's text on its way to Steamworks: toStandard, standardSize, needsStandardForm and holdsNul
// against the oracle's reading of modified UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "oracle.h"
#include "utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The VM's characters never hold a byte of 0 but their end.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char* modified = text.c_str();
  const oracle::ModifiedText expected = oracle::readModified(reinterpret_cast<const unsigned char*>(modified));

  const std::size_t standardBytes = zentrobe::utf8::standardSize(modified);
  std::string standard(standardBytes + 1, '\x55');
  zentrobe::utf8::toStandard(modified, standard.data());
  if (standard[standardBytes] != '\0') std::abort();
  standard.resize(standardBytes);
  if (standard != expected.standard) std::abort();
  if (zentrobe::utf8::needsStandardForm(modified) != (expected.standard != std::string(modified))) std::abort();
  if (zentrobe::utf8::holdsNul(modified) != expected.holdsNul) std::abort();
  return 0;
}
