/*
 * Filters the shared record by page number, counted from 1, keeping the drawing order.
 */
#include "support/RecordingPrintTarget.h"

namespace tesk::test {

std::vector<std::string> PrintRecord::onPage(int page) const {
  std::vector<std::string> out;
  for (const auto& t : texts)
    if (t.page == page) out.push_back(t.text);
  return out;
}

}  // namespace tesk::test
