#pragma once
// Checks over the text of report pages. Header only.
#include <regex>
#include <string>

namespace tesk::test {

// The text from the first negative number of a page on (40 characters), or empty text when the
// page holds none. A negative number is a minus sign before a digit or a decimal point that does
// not follow a letter or digit (an exponent's sign follows its E, a range's dash a number).
inline std::string NegativeNumberIn(const std::string& page) {
  static const std::regex negative(R"((^|[^A-Za-z0-9])-[0-9.])");
  std::smatch m;
  if (!std::regex_search(page, m, negative)) return {};
  return page.substr(static_cast<size_t>(m.position(0)), 40);
}

}  // namespace tesk::test
