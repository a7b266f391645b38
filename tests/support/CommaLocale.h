#pragma once
// Switches LC_NUMERIC to a locale whose decimal separator is "," for the lifetime of the object,
// so a test can show that file and report text stays independent of it. When no such locale is
// installed, one is compiled with localedef into a temporary LOCPATH (needs the `locales` sources).
#include <string>

namespace tesk::test {

class CommaLocale {
 public:
  CommaLocale();
  ~CommaLocale();
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // False when no comma locale could be had (the test should skip).
  bool active() const { return active_; }

 private:
  std::string previous_;
  bool active_ = false;
};

}  // namespace tesk::test
