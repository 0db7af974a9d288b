/*
 * Reads the case table into Case records and provides the word-level rules its lines use.
 * readCases goes line by line: a "case" line starts a new Case, and every other key adds to the
 * most recent one. words splits a line while keeping quoted texts and bracketed lists whole, and
 * the other helpers turn single words into integers, value bits, list items or plain text. Any
 * malformed input goes to fatal, which ends the process with exit code 2.
 */
#include "case_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace host {

[[noreturn]] void fatal(const std::string& what) {
  std::fprintf(stderr, "windows_host: %s\n", what.c_str());
  std::exit(2);
}

std::string hex(std::uint64_t value) {
  char text[32];
  // Zero-pads to at least eight hex digits: 255 gives "0x000000ff". A full 64-bit value gives 18
  // characters, which fits the buffer.
  std::snprintf(text, sizeof text, "0x%08llx", static_cast<unsigned long long>(value));
  return text;
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    std::size_t start = i;
    bool quoted = false;
    // Brackets group only in a list; in a descriptor they open array types.
    bool list = line[start] == '[';
    int depth = 0;
    for (; i < line.size(); ++i) {
      char c = line[i];
      // The quote characters stay in the word, and spaces between them do not split it: "\"a b\"
      // [1, 2] (I)V" gives three words.
      if (c == '"') quoted = !quoted;
      if (quoted) continue;
      if (list && c == '[') ++depth;
      if (list && c == ']') --depth;
      if (c == ' ' && depth == 0) break;
    }
    out.push_back(line.substr(start, i - start));
  }
  return out;
}

std::string unquote(const std::string& word) {
  // A word that is not wrapped in quotes is fatal.
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"') return word.substr(1, word.size() - 2);
  fatal("expected a quoted text: " + word);
}

// Base 0 lets the prefix choose: "0x10" is 16, "010" is 8, and text that does not parse gives 0.
std::uint64_t integer(const std::string& word) { return std::strtoull(word.c_str(), nullptr, 0) ; }
std::uint64_t signedInteger(const std::string& word) {
  // A negative value keeps its two's-complement bits: "-1" gives 0xffffffffffffffff.
  return word[0] == '-' ? static_cast<std::uint64_t>(std::strtoll(word.c_str(), nullptr, 0)) : integer(word);
}

std::uint64_t answerValue(const std::string& word) {
  // rfind at position 0 tests for the prefix. "f:2.5" gives the float's bits 0x40200000 in the low
  // half.
  if (word.rfind("f:", 0) == 0) return bitsOf(std::strtof(word.c_str() + 2, nullptr));
  if (word.rfind("d:", 0) == 0) return bitsOf(std::strtod(word.c_str() + 2, nullptr));
  return signedInteger(word);
}

std::vector<std::string> listItems(const std::string& word) {
  std::vector<std::string> out;
  // Drops the first and last characters without checking them. Items are not trimmed: "[1, 2]"
  // gives "1" and " 2".
  std::string inner = word.substr(1, word.size() - 2);
  std::size_t start = 0;
  // With start allowed to equal the size, a trailing comma adds an empty item ("[1,]" gives "1"
  // and ""), while "[]" gives none.
  while (!inner.empty() && start <= inner.size()) {
    std::size_t comma = inner.find(',', start);
    if (comma == std::string::npos) comma = inner.size();
    out.push_back(inner.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

std::vector<std::string> lines(const char* text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

std::vector<Case> readCases(const char* path) {
  std::ifstream in(path);
  if (!in) fatal(std::string("cannot read ") + path);
  std::vector<Case> cases;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Drops the carriage return of CRLF files before any key is compared.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t start = line.find_first_not_of(' ');
    // Blank and comment lines are skipped, but they are still counted, so error messages give the
    // line's place in the file.
    if (start == std::string::npos || line[start] == '#') continue;
    line = line.substr(start);
    std::size_t space = line.find(' ');
    std::string key = line.substr(0, space);
    std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (key == "case") {
      Case c;
      c.lineNumber = number;
      std::vector<std::string> w = words(rest);
      // The first word is split at the first '.' and '(': "A.run(I)V" gives class "A", method
      // "run" and descriptor "(I)V".
      std::size_t dot = w[0].find('.'), paren = w[0].find('(');
      c.className = w[0].substr(0, dot);
      c.method = w[0].substr(dot + 1, paren - dot - 1);
      c.descriptor = w[0].substr(paren);
      c.arguments.assign(w.begin() + 1, w.end());
      cases.push_back(c);
      continue;
    }
    // Every other key fills the last case, so a key before any case has nowhere to go.
    if (cases.empty()) fatal("line " + std::to_string(number) + ": before the first case");
    Case& c = cases.back();
    if (key == "answer") c.answer = words(rest);
    else if (key == "call") c.calls.push_back(rest);
    else if (key == "result") c.result = rest;
    else if (key == "array") c.arrays.push_back(rest);
    else if (key == "buffer") c.bufferChecks.push_back(rest);
    else if (key == "listener") c.listenerCalls.push_back(rest);
    else if (key == "described") c.described.push_back(rest);
    else if (key == "throws") c.throws = rest;
    else if (key == "interface") c.interfaceHandle = rest;
    else if (key == "post") c.posts.push_back(line);
    else if (key == "globals") c.globals = std::atoi(rest.c_str());
    else fatal("line " + std::to_string(number) + ": unknown key " + key);
  }
  return cases;
}

}  // namespace host
