#include "solver/GeneralNumber.h"

#include <charconv>

namespace tesk::solver {

void AppendGeneral(std::string& out, double value, int width, int precision) {
  char text[64];
  // to_chars with a precision converts exactly as printf's %.<precision>g does.
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision);
  const int length = static_cast<int>(result.ptr - text);
  if (length < width) out.append(static_cast<size_t>(width - length), ' ');
  out.append(text, static_cast<size_t>(length));
}

}  // namespace tesk::solver
