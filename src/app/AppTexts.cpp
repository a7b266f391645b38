/*
 * Assembles the wording of the disclaimer, the About box and the missing-help message, with the
 * program name, version or file name inserted exactly as the caller passes it. No state changes
 * between calls, so the functions can be used in any order.
 */
#include "app/AppTexts.h"

namespace tesk {

std::string DisclaimerText() {
  static const char* pieces[] = {
      "This software is provided 'AS IS' without warranty ",
      "of any kind including express or implied warranties of merchantability ",
      "or fitness for a particular purpose. By acceptance and use of this ",
      "software, which is conveyed to the user without consideration by the authors, the ",
      "user expressly waives any and all claims for damage and/or suits for personal ",
      "injury or property damage resulting from any direct, indirect, incidental, special ",
      "or consequential damages, or damages for loss of profits, revenue, data or ",
      "property use, incurred by the user or any third party, whether in an action in contract ",
      "or tort, arising from access to, or use of, this software in whole or in part. ",
  };
  std::string text = "Disclaimer of Liability Clause\r\n\r\n";
  // The pieces are joined with nothing between them, so each must end in its own blank or two
  // words would run together.
  for (const char* p : pieces) text += p;
  text += "\r\n\r\n";
  return text;
}

std::string DisclaimerCaption(const std::string& exeNameUpper) {
  return "Disclaimer for " + exeNameUpper;
}

std::string AboutTitle(const std::string& exeNameUpper) {
  return "About the " + exeNameUpper + " Program";
}

std::string AboutText(const std::string& exeNameUpper, const std::string& version) {
  const std::string nl = "\r\n";
  // Starting from a std::string makes each + a string join; two literals added to each other first
  // would not compile.
  return exeNameUpper + nl + nl + "Version: " + version + nl + nl + "Revision Date: 10-Feb-2023" +
         nl + nl + "Program Development:" + nl + "The TESK-RUV project team" + nl + nl +
         "Engineering Methods:" + nl + "Empirical pillar design and laminated overburden models" +
         nl + nl + "Linux Edition:" + nl + "Built with C++20 and Qt 6";
}

std::string HelpFileMissingText(const std::string& fileName) {
  return "Help file (" + fileName + ") not available";
}

}  // namespace tesk
