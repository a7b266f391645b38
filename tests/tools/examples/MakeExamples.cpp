// make-examples: writes the example projects, the starter projects and examples/README.md from the
// table of the examples' inputs (ExampleGenerator.h). `./dev examples` runs it over the checkout:
//
//   make-examples TABLE OUTDIR
#include <iostream>

#include "services/Messages.h"
#include "tools/examples/ExampleGenerator.h"

namespace {

// A message of the project writer goes to standard error.
class StderrMessages : public tesk::MessagePort {
 public:
  int showBox(const std::string& prompt, int buttons, const std::string& title, const std::string&,
              int) override {
    std::cerr << (title.empty() ? "" : title + ": ") << prompt << '\n';
    return tesk::SafeMessageAnswer(buttons);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make-examples TABLE OUTDIR\n";
    return 2;
  }
  StderrMessages messages;
  tesk::SetMessagePort(&messages);
  try {
    const auto written =
        tesk::examples::WriteExamples(tesk::examples::ReadExampleTable(argv[1]), argv[2]);
    std::cout << "make-examples: " << written.size() << " files written under " << argv[2] << '\n';
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "make-examples: " << e.what() << '\n';
    return 1;
  }
}
