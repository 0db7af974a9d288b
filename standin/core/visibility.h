// What the stand-in shows to its control library and its interface files. On Linux its version
// script shows, besides the flat functions, names in namespace standin only: one marked here
// outside that namespace stays hidden, and the control fails to link.
#pragma once

#if defined(_WIN32)
#  define STANDIN_API __declspec(dllexport)
#else
#  define STANDIN_API __attribute__((visibility("default")))
#endif
