/*
 * Pulls one item at a time from the sequential text and refuses what does not fit its target.
 * Number reads of every type go through readNumber, which records the line and the quoted text in
 * at_ and last_; the callers then narrow the value and reuse those two fields in their own
 * messages. Refusals leave as the ProjectFormatError thrown by fail.
 */
#include "project/ItemReader.h"

#include <cfloat>
#include <cmath>

#include "services/AppError.h"
#include "services/Messages.h"
#include "services/NumberText.h"
#include "services/SequentialFile.h"

namespace tesk {

namespace {

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return std::string(s.substr(first, last - first + 1));
}

}  // namespace

void ItemReader::marker(const char* expected) {
  // Taken before the read, so that the message names the line where this item starts.
  const int line = r_.lineNumber();
  const auto item = r_.readItem();
  if (!item) fail("the file ends before \"" + std::string(expected) + "\"");
  if (trimmed(*item) != expected) {
    fail("line " + std::to_string(line) + ": \"" + expected + "\" expected, found " +
         QuotedItem(*item));
  }
}

void ItemReader::skip() {
  const int line = r_.lineNumber();
  if (!r_.readItem()) fail("line " + std::to_string(line) + ": the file ends early");
}

void ItemReader::number(float& v) {
  const double d = readNumber();
  // A value such as 1e39 is a valid double but lies outside float, where the cast would be
  // undefined.
  if (std::fabs(d) > FLT_MAX) fail(at_ + ": the number " + last_ + " is out of range");
  v = static_cast<float>(d);
}

int ItemReader::entries(int16_t& n, int maxEntries) {
  n = readInt16();
  if (n == 0) n = 1;
  if (n < 1 || n > maxEntries) {
    fail(at_ + ": the number of entries " + std::to_string(n) + " is not in 1.." +
         std::to_string(maxEntries));
  }
  return n;
}

double ItemReader::readNumber() {
  at_ = "line " + std::to_string(r_.lineNumber());
  const std::optional<std::string_view> item = r_.readNumberView();
  if (!item) fail(at_ + ": the file ends early");
  last_ = QuotedItem(*item);
  if (!IsNumericText(*item)) fail(at_ + ": a number was expected, found " + last_);
  try {
    return ParseLeadingNumber(*item);
  } catch (const AppError&) {
    // Turned into ProjectFormatError, so that callers catch a single type for bad file content.
    fail(at_ + ": the number " + last_ + " is out of range");
  }
}

int16_t ItemReader::readInt16() {
  const double d = readNumber();
  try {
    return RoundToInt16(d);
  } catch (const AppError&) {
    fail(at_ + ": the number " + last_ + " is out of range");
  }
}

}  // namespace tesk
