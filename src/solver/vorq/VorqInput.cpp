/*
 * Turns one line of text into a checked VorqInput in feet, psi and pcf. ParseVorqLine splits at
 * commas and has ReadField turn each field into a double, then tests the numbers in the line's own
 * units and converts them only once the tests have passed. The first failing test ends the parse
 * with its reason and ok still false. Field numbers count from 1, as in the messages. Field text
 * goes through QuotedText before it enters a message.
 */
#include "solver/vorq/VorqInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace tesk::vorq {

namespace {

constexpr double kFeetPerMetre = 1 / 0.3048;
constexpr double kPsiPerPascal = 1 / 6894.757293168361;
constexpr double kPoundsPerNewton = 1 / 4.4482216152605;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// b is passed as length and pointer for %.*s, as a string_view need not end in a null; formats
// without that conversion ignore both. A field quoted at 40 bytes grows to at most 165 characters,
// well inside the buffer.
std::string Text(const char* format, int a, std::string_view b = {}) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, format, a, static_cast<int>(b.size()), b.data());
  return buffer;
}

unsigned char Byte(std::string_view text, size_t at) {
  // Zero past the end matches none of the byte ranges QuotedText tests when it looks ahead.
  return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
}

// One field: blanks around it allowed, then exactly one decimal number ("12", "-0.5", "1E-05").
bool ReadField(std::string_view field, double& value) {
  while (!field.empty() && IsBlank(field.front())) field.remove_prefix(1);
  while (!field.empty() && IsBlank(field.back())) field.remove_suffix(1);
  if (field.empty()) return false;
  const char first = field.front();
  // from_chars would also take "inf" and "nan"; only digits, a sign or a point may start a number.
  if (!(first == '-' || first == '.' || (first >= '0' && first <= '9'))) return false;
  const char* end = field.data() + field.size();
  const auto result = std::from_chars(field.data(), end, value, std::chars_format::general);
  // The ptr test refuses trailing text such as "12ft"; a number too large for a double, such as
  // "1E999", fails through ec.
  return result.ec == std::errc() && result.ptr == end;
}

bool IsWhole(double x) { return std::nearbyint(x) == x; }

}  // namespace

std::string QuotedText(std::string_view text, std::size_t maxBytes) {
  std::size_t cut = std::min(text.size(), maxBytes);
  while (cut > 0 && cut < text.size() && (Byte(text, cut) & 0xC0) == 0x80) --cut;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  const auto escaped = [&](unsigned code, int digits) {
    out += digits == 2 ? "\\x" : "\\u";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
  };
  for (size_t i = 0; i < cut; ++i) {
    const unsigned c = Byte(text, i);
    // Decodes the three-byte UTF-8 form for lead byte E2: E2 80 AE gives 0x2000 + 0 + 0x2E =
    // U+202E. Other lead bytes give 0, which lies in neither range below.
    const unsigned code =
        c == 0xE2 ? 0x2000 + ((Byte(text, i + 1) & 0x3F) << 6) + (Byte(text, i + 2) & 0x3F) : 0;
    if (c < 0x20 || c == 0x7F) {
      escaped(c, 2);
    } else if (c == 0xC2 && Byte(text, i + 1) >= 0x80 && Byte(text, i + 1) <= 0x9F) {
      escaped(Byte(text, ++i), 2);  // U+0080..U+009F
    } else if (i + 2 < cut && (Byte(text, i + 1) & 0xC0) == 0x80 &&
               (Byte(text, i + 2) & 0xC0) == 0x80 &&
               ((code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069))) {
      escaped(code, 4);
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + (cut < text.size() ? "...\"" : "\"");
}

VorqParse ParseVorqLine(std::string_view text) {
  VorqParse out;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const size_t lineEnd = text.find_first_of("\r\n");
  const std::string_view line = text.substr(0, lineEnd);

  std::vector<double> f(kFieldCount + 1, 0.0);  // f[1..52]
  int count = 0;
  for (size_t begin = 0;;) {
    const size_t comma = line.find(',', begin);
    const std::string_view field =
        line.substr(begin, comma == std::string_view::npos ? line.npos : comma - begin);
    ++count;
    // Fields past the 52nd are counted but not read, so the message below can give the true count.
    // A trailing comma adds one empty field.
    if (count <= kFieldCount) {
      double value = 0;
      if (!ReadField(field, value)) {
        out.reason = Text("Field %i is not a number: %.*s", count, QuotedText(field, 40));
        return out;
      }
      // "-inf" gets past the first-character test in ReadField because of its sign, so it is
      // caught here.
      if (!std::isfinite(value)) {
        out.reason = Text("Field %i is not a finite number", count);
        return out;
      }
      f[static_cast<size_t>(count)] = value;
    }
    if (comma == std::string_view::npos) break;
    begin = comma + 1;
  }
  if (count != kFieldCount) {
    out.reason = Text("The input line has %i fields; 52 are required", count);
    return out;
  }

  const auto refuse = [&](const char* why, int field) {
    out.reason = Text(why, field);
    return out;
  };
  if (!IsWhole(f[8]) || f[8] < 2 || f[8] > kMaxEntries)
    return refuse("Number of entries (field %i) must be 2 to 10", 8);
  if (!IsWhole(f[18]) || f[18] < 1 || f[18] > 4)
    return refuse("Loading condition (field %i) must be 1 to 4", 18);
  if (f[38] != 0 && f[38] != 1) return refuse("Unit system code (field %i) must be 0 or 1", 38);
  const int n = static_cast<int>(f[8]);
  // Widths and extents may be 0 but never negative.
  for (int i : {5, 6, 19, 20, 21, 22, 23, 24, 25, 41, 49, 50})
    if (f[static_cast<size_t>(i)] < 0) return refuse("Field %i is a negative width", i);
  // Only the n - 1 distances in use are tested, which is why n is checked first: n = 4 means
  // fields 9 to 11, and fields 12 to 17 may then hold any finite number.
  for (int i = 9; i <= 8 + n - 1; ++i)
    if (f[static_cast<size_t>(i)] < 0) return refuse("Field %i is a negative width", i);
  if (f[4] <= 0) return refuse("Depth of cover (field %i) must be greater than 0", 4);
  for (int i : {3, 5, 6, 39, 40, 41})
    if (f[static_cast<size_t>(i)] <= 0) return refuse("Field %i must be greater than 0", i);
  if (!(f[7] > 0 && f[7] < 180))
    return refuse("Crosscut angle (field %i) must lie between 0 and 180 degrees", 7);
  for (int i : {42, 43, 44})
    if (!(f[static_cast<size_t>(i)] >= 0 && f[static_cast<size_t>(i)] < 90))
      return refuse("Abutment angle (field %i) must be at least 0 and below 90 degrees", i);
  for (int i = 9; i <= 8 + n - 1; ++i)
    if (f[static_cast<size_t>(i)] <= f[5])
      return refuse("Entry centre distance (field %i) must exceed the entry width", i);
  // Spacing times sine is the distance square to the crosscuts; less the entry width it is the
  // pillar length RunVorqModel uses. At 60 degrees, 80 ft gives 69.3 ft, so a 20 ft entry leaves
  // 49.3 ft.
  const double sine = std::sin(f[7] * M_PI / 180);
  if (f[6] * sine <= f[5])
    return refuse("Crosscut spacing (field %i) leaves the pillars no length", 6);
  // A cut as wide as the barrier is allowed; the model then skips the remnant.
  if (f[24] > f[22]) return refuse("Slab cut (field %i) is wider than its barrier", 24);
  if (f[25] > f[23]) return refuse("Slab cut (field %i) is wider than its barrier", 25);

  VorqInput& in = out.input;
  in.unitSystem = static_cast<int>(f[38]);
  const double length = in.unitSystem == 1 ? kFeetPerMetre : 1.0;
  in.entryHeight = f[3] * length;
  in.depth = f[4] * length;
  in.entryWidth = f[5] * length;
  in.xcutSpacing = f[6] * length;
  in.xcutAngle = f[7];
  in.entries = n;
  for (int i = 0; i < 9; ++i)
    in.centres[static_cast<size_t>(i)] = f[static_cast<size_t>(9 + i)] * length;
  in.loadingCase = static_cast<int>(f[18]);
  in.activeExtent = f[19] * length;
  in.activeAngle = f[42];
  // The two sides lie in neighbouring fields: side[0] takes 20, 22, 24, 43, 47 and 49, side[1] the
  // number after each.
  for (int s = 0; s < 2; ++s) {
    VorqSide& side = in.side[s];
    side.extent = f[static_cast<size_t>(20 + s)] * length;
    side.barrierWidth = f[static_cast<size_t>(22 + s)] * length;
    side.slabCut = f[static_cast<size_t>(24 + s)] * length;
    side.abutmentAngle = f[static_cast<size_t>(43 + s)];
    side.rowLeft = f[static_cast<size_t>(47 + s)] != 0;
    side.rowWidth = f[static_cast<size_t>(49 + s)] * length;
  }
  in.firstRowLeft = f[45] != 0;
  in.lastRowLeft = f[46] != 0;
  in.breadth = f[41] * length;
  if (in.unitSystem == 1) {
    in.coalStrength = f[39] * 1e6 * kPsiPerPascal;                                 // MPa
    // 25 kN/m3 is 25000 N, or 5620 lb, per cubic metre; divided by 35.31 cubic feet this is about
    // 159 pcf.
    in.unitWeight = f[40] * 1000 * kPoundsPerNewton / std::pow(kFeetPerMetre, 3);  // kN/m3
  } else {
    in.coalStrength = f[39];
    in.unitWeight = f[40];
  }
  out.ok = true;
  return out;
}

}  // namespace tesk::vorq
