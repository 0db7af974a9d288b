// The table of cases (cases.txt) as the host reads it, and the small text
// rules its lines share.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace host {

struct Case {
  int lineNumber = 0;
  std::string className, method, descriptor;
  std::vector<std::string> arguments;
  std::vector<std::string> answer;
  std::vector<std::string> calls, listenerCalls, described, arrays, bufferChecks, posts;
  std::string result, throws;
  std::string interfaceHandle;  // "interface H": called on a wrapper of its own whose handle is H
  int globals = -1;
};

std::vector<Case> readCases(const char* path);

[[noreturn]] void fatal(const std::string& what);

// Splits a line into words; quoted texts and bracketed lists are one word each.
std::vector<std::string> words(const std::string& line);
// The items of a bracketed list: "[1,2]" gives "1" and "2".
std::vector<std::string> listItems(const std::string& word);
std::string unquote(const std::string& word);
std::uint64_t integer(const std::string& word);
std::uint64_t signedInteger(const std::string& word);
// A value of an answer: an integer, or a float's or double's bits ("f:2.5", "d:0.75").
std::uint64_t answerValue(const std::string& word);
std::string hex(std::uint64_t value);
std::vector<std::string> lines(const char* text);

template <class T>
std::uint64_t bitsOf(T value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  return bits;
}

}  // namespace host
