/*
 * Reads three foreign project formats with one procedure driven by tables that list, in file
 * order, where each item goes. ImportProjectFile checks the tag, decodes the text, resets a copy
 * of the project and hands it to ReadImportText. That reads the units, title and description,
 * walks the format's table, then derives the project type from what was read. The copy and its
 * unit system replace the open ones at the very end, so each early return leaves the project
 * alone. A table entry added, dropped or moved shifts every item after it.
 */
#include "project/Imports.h"

#include <variant>
#include <vector>

#include "services/Messages.h"
#include "services/SequentialFile.h"
#include "services/StartupDefaults.h"
#include "services/UnitLabels.h"

namespace tesk {

namespace {

// ---------------------------------------------------------------------------
// The formats as tables: one item (or one item per row) a line of the table, in file order.

using Field = std::variant<int16_t*, double*, float*>;
using Getter = Field (*)(ProjectState&, int row);

// Skip consumes an item without keeping it, Value stores one, Count reads the number of entries,
// and PerRow repeats for the rows of the latest Count.
enum class Kind { Skip, Value, Count, PerRow };

// A destination is held as a function of the project, not as a pointer, so that one constant table
// can fill whichever ProjectState is being staged.
struct Item {
  Kind kind = Kind::Skip;
  Getter field = nullptr;
  Getter second = nullptr;  // per row: the second item of a row pair
  int limit = 0;            // Count: the most entries; Value: a larger integer is clamped to it
};

// The lambdas capture nothing, which lets them convert to the plain function pointer Getter. The
// member's own type picks the variant alternative, so a field must be an int16_t, a double or a
// float.
#define FIELD(expr) [](ProjectState& p, int) -> Field { return &p.expr; }
#define ROW(expr) [](ProjectState& p, int i) -> Field { return &p.expr(i); }

constexpr Item skip{};
// A clampAbove of 0 means no upper limit.
constexpr Item value(Getter g, int clampAbove = 0) { return {Kind::Value, g, nullptr, clampAbove}; }
constexpr Item count(Getter g, int maxEntries) { return {Kind::Count, g, nullptr, maxEntries}; }
// With a second getter the two items alternate in the file: first(1), second(1), first(2),
// second(2) and so on.
constexpr Item perRow(Getter g, Getter second = nullptr) { return {Kind::PerRow, g, second, 0}; }

// A higher loading condition in a file is taken as 3, the last one for which the input report adds
// a section.
constexpr int kMaxLoadingCondition = 3;

// Items 5 to 14 of the longwall format (20 to 29 of the multiple-seam one).
const std::vector<Item> kFenuGeometry = {
    value(FIELD(FenuFormData.EntryHeight)),
    value(FIELD(FenuFormData.DepthCover)),
    value(FIELD(FenuFormData.SideGob1.Extent)),
    value(FIELD(FenuFormData.EntryWidth)),
    value(FIELD(FenuFormData.XcutSpacing)),
    count(FIELD(FenuFormData.NumberEntries), kFenuMaxEntries),
    perRow(ROW(FenuFormData.EntryCenters)),
    value(FIELD(FenuFormData.CoalStrength)),
    value(FIELD(FenuFormData.SideGob1.AbutmentAngle)),
    value(FIELD(FenuFormData.UnitWeight)),
};

// The development and pillar-recovery gob items of both formats that carry them.
const std::vector<Item> kVornaGobs = {
    value(FIELD(VornaFormData.ActiveGob.Extent)),
    value(FIELD(VornaFormData.ActiveGob.AbutmentAngle)),
    value(FIELD(VornaFormData.SideGob1.Extent)),
    value(FIELD(VornaFormData.SideGob1.AbutmentAngle)),
    value(FIELD(VornaFormData.SideGob1.BarrierWidth)),
    value(FIELD(VornaFormData.SideGob1.SlabCut)),
    value(FIELD(VornaFormData.SideGob2.Extent)),
    value(FIELD(VornaFormData.SideGob2.AbutmentAngle)),
    value(FIELD(VornaFormData.SideGob2.BarrierWidth)),
    value(FIELD(VornaFormData.SideGob2.SlabCut)),
};

// The rows left in the side gobs and their widths, after two integers that are not kept.
const std::vector<Item> kVornaPillarsLeft = {
    skip,
    skip,
    value(FIELD(VornaFormData.PillarsLeft.FirstRowLeft)),
    value(FIELD(VornaFormData.PillarsLeft.LastRowLeft)),
    value(FIELD(VornaFormData.PillarsLeft.WidthA)),
    value(FIELD(VornaFormData.PillarsLeft.WidthB)),
};

// Copies the parts into one flat table while the program starts. Objects in one source file are
// built from top to bottom, so a part must be defined above the table that joins it.
std::vector<Item> join(std::initializer_list<std::vector<Item>> parts) {
  std::vector<Item> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Items 5 to 15 of the development format (41 to 51 of the multiple-seam one).
const std::vector<Item> kVornaGeometry = {
    value(FIELD(VornaFormData.EntryHeight)),
    value(FIELD(VornaFormData.DepthCover)),
    value(FIELD(VornaFormData.XcutAngle)),
    value(FIELD(VornaFormData.EntryWidth)),
    value(FIELD(VornaFormData.XcutSpacing)),
    count(FIELD(VornaFormData.NumberEntries), kVornaMaxEntries),
    perRow(ROW(VornaFormData.EntryCenters)),
    value(FIELD(VornaFormData.CoalStrength)),
    value(FIELD(VornaFormData.UnitWeight)),
    value(FIELD(VornaFormData.BreadthAMZ)),
    value(FIELD(VornaFormData.AutoAMZ)),
};

// The arch and loading items stand in a different order from those of the multiple-seam format, so
// they are written out in each table and not shared.
const std::vector<Item> kVornaItems = join({
    kVornaGeometry,
    {
        value(FIELD(VornaFormData.AutoArch)),
        value(FIELD(VornaFormData.LoadingCondition), kMaxLoadingCondition),
        skip,
        value(FIELD(VornaFormData.ArchFactor)),
    },
    kVornaGobs,
    kVornaPillarsLeft,
});

// The roof rating goes to the longwall record here, while the multiple-seam table sends its
// longwall rating to FenuYorbFormData. The last entry reads an angle and then a spacing for each
// row.
const std::vector<Item> kFenuItems = join({
    kFenuGeometry,
    {
        skip,
        skip,
        skip,
        value(FIELD(FenuFormData.CMRR)),
        skip,
        skip,
        skip,
        value(FIELD(FenuFormData.AdvancedGeometry)),
        perRow(ROW(FenuFormData.AdvXcutAngles), ROW(FenuFormData.AdvXcutSpacing)),
    },
});

// Holds both a longwall and a development block, and both are read whichever one the project will
// use. Each block has its own Count, so the per-row items after it follow that block's number of
// entries. RunStatus, the second item, later decides the project type.
const std::vector<Item> kYorbItems = join({
    {
        skip,
        value(FIELD(YorbFormData.RunStatus)),
        value(FIELD(YorbFormData.PrevMining)),
        value(FIELD(YorbFormData.Vertical)),
        value(FIELD(YorbFormData.Interburden)),
        value(FIELD(YorbFormData.SeamThickness)),
        value(FIELD(YorbFormData.GobWidth)),
        value(FIELD(YorbFormData.RemnantWidth)),
        value(FIELD(YorbFormData.GobWidth1)),
        value(FIELD(YorbFormData.GobWidth2)),
        skip,
        value(FIELD(YorbFormData.CMRR)),
        skip,
        skip,
        skip,
    },
    kFenuGeometry,
    {
        skip,
        skip,
        skip,
        value(FIELD(FenuYorbFormData.CMRR)),
        skip,
        skip,
        skip,
        value(FIELD(FenuFormData.AdvancedGeometry)),
        perRow(ROW(FenuFormData.AdvXcutAngles), ROW(FenuFormData.AdvXcutSpacing)),
        skip,
        skip,
    },
    kVornaGeometry,
    {
        value(FIELD(VornaFormData.ArchFactor)),
        value(FIELD(VornaFormData.AutoArch)),
        value(FIELD(VornaFormData.LoadingCondition), kMaxLoadingCondition),
    },
    kVornaGobs,
    kVornaPillarsLeft,
    {skip},
});

#undef FIELD
#undef ROW

// The order must match the ImportFormat enumerators, because ImportInfo uses the enumerator's
// value as the index.
const ImportFormatInfo kInfo[] = {
    {"VORNA_602", "VOR",
     "Invalid VORNA file format. For this option to work, the VORNA file should be saved with the "
     "latest version "
     "of VORNA",
     "Import VORNA Project Files"},
    {"FENU_500", "FEN",
     "Invalid FENU file format. For this option to work, the FENU file should be saved with the "
     "latest version of "
     "FENU",
     "Import FENU Project Files"},
    {"YORB_103", "YOR",
     "Invalid YORB file format. For this option to work, the YORB file should be saved with the "
     "latest version of "
     "YORB",
     "Import YORB Project Files"},
};

const std::vector<Item>& itemsOf(ImportFormat format) {
  switch (format) {
    case ImportFormat::Vorna:
      return kVornaItems;
    case ImportFormat::Fenu:
      return kFenuItems;
    case ImportFormat::Yorb:
      break;
  }
  return kYorbItems;
}

// ---------------------------------------------------------------------------
// The one procedure over the tables.

void readValue(ItemReader& io, const Field& field, int clampAbove) {
  // The pointer type held in the variant selects the matching number overload.
  std::visit([&io](auto* target) { io.number(*target); }, field);
  if (auto* const* i = std::get_if<int16_t*>(&field)) {
    // The limit acts on int16_t fields alone: a loading condition of 7 with limit 3 is stored as
    // 3, and one of 2 stays. Values below the range are not changed here.
    if (clampAbove > 0 && **i > clampAbove) **i = static_cast<int16_t>(clampAbove);
  }
}

void readItems(ItemReader& io, const std::vector<Item>& items, ProjectState& p) {
  // Starting at 1 makes a PerRow item before any Count read nothing.
  int rows = 1;  // entries of the last count read
  for (const Item& item : items) {
    switch (item.kind) {
      case Kind::Skip:
        io.skip();
        break;
      case Kind::Value:
        readValue(io, item.field(p, 0), item.limit);
        break;
      case Kind::Count:
        // The target must be an int16_t; std::get throws for another alternative. The result
        // governs the PerRow items until the next Count.
        rows = io.entries(*std::get<int16_t*>(item.field(p, 0)), item.limit);
        break;
      case Kind::PerRow:
        // Rows are the pillars between entries, one fewer than the entries: a count of 4 reads
        // rows 1 to 3.
        for (int i = 1; i <= rows - 1; ++i) {
          readValue(io, item.field(p, i), 0);
          if (item.second) readValue(io, item.second(p, i), 0);
        }
        break;
    }
  }
}

// Fields a format does not name keep the new project's values, but in the file's units.
void applyUnitDefaults(ProjectState& p, int16_t unitSystem) {
  // ResetProject used the default unit system, which may differ from the file's. After an English
  // reset, a metric file turns 900 into about 6.205 here.
  p.VornaFormData.CoalStrength = p.FenuFormData.CoalStrength = DefaultCoalStrength(unitSystem);
  p.VornaFormData.UnitWeight = p.FenuFormData.UnitWeight = DefaultUnitWeight(unitSystem);
}

// Works on items already read, so it must follow readItems. It sets the method and the
// multiple-seam flag of the chosen record; the other record keeps the flag from the reset.
void deriveProjectType(ProjectState& p, ImportFormat format) {
  VornaData& v = p.VornaFormData;
  FenuData& f = p.FenuFormData;
  if (format != ImportFormat::Vorna) {
    // The longwall formats give one panel; both panels take it.
    f.SideGob2.Extent = f.SideGob1.Extent;
    f.SideGob2.AbutmentAngle = f.SideGob1.AbutmentAngle;
  }
  // A multiple-seam file can describe either method, and a nonzero RunStatus makes it a
  // development project.
  const bool development = format == ImportFormat::Vorna ||
                           (format == ImportFormat::Yorb && p.YorbFormData.RunStatus != 0);
  if (development) {
    p.TeskFormData.Method = 0;
    v.MultipleSeam = format == ImportFormat::Yorb ? 1 : 0;
    v.PillarRecovery = v.LoadingCondition > 1 ? 1 : 0;
    return;
  }
  p.TeskFormData.Method = 1;
  f.MultipleSeam = format == ImportFormat::Yorb ? 1 : 0;
  if (format == ImportFormat::Yorb) {
    // The longwall form reads its multiple-seam inputs from the longwall record.
    const YorbData& y = p.YorbFormData;
    YorbData& fy = p.FenuYorbFormData;
    // The roof rating is not among these copies because the table reads the longwall one straight
    // into FenuYorbFormData.
    fy.PrevMining = y.PrevMining;
    fy.Vertical = y.Vertical;
    fy.Interburden = y.Interburden;
    fy.SeamThickness = y.SeamThickness;
    fy.GobWidth = y.GobWidth;
    fy.RemnantWidth = y.RemnantWidth;
    fy.GobWidth1 = y.GobWidth1;
    fy.GobWidth2 = y.GobWidth2;
  }
}

}  // namespace

const ImportFormatInfo& ImportInfo(ImportFormat format) { return kInfo[static_cast<int>(format)]; }

void ReadImportText(std::string_view text, ImportFormat format, ProjectState& staging,
                    int16_t& unitSystem) {
  // The braces matter: with parentheses this line would declare a function.
  SequentialReader r{std::string(text)};
  const auto tag = r.readItem();
  // An empty file yields no item and is refused like a wrong tag.
  if (!tag || *tag != ImportInfo(format).tag) throw ImportTagError(ImportInfo(format).refusedTag);
  ItemReader io(r);
  int16_t units = 0;
  io.integer(units);
  // A unit code other than 0 or 1 is taken as English.
  unitSystem = (units == 0 || units == 1) ? units : 0;
  // Must run before readItems, so that strengths and unit weights named in the file replace these
  // defaults.
  applyUnitDefaults(staging, unitSystem);
  const auto title = r.readLine();
  if (!title) ItemReader::fail("the file ends before the title");
  staging.ProjTitle = *title;
  staging.ProjDescription.clear();
  auto description = ReadDescription(r, staging.ProjFileFormat, true);
  if (!description) ItemReader::fail("the description has no end marker \"##EndDesc##\"");
  staging.ProjDescription = std::move(*description);
  readItems(io, itemsOf(format), staging);
  deriveProjectType(staging, format);
}

bool ImportProjectFile(ProjectState& p, ImportFormat format, const std::filesystem::path& path,
                       const NewProjectOptions& options) {
  // The name first, so that whatever reading the file raises or refuses follows it; then the
  // tag: a file of another kind is refused before it is read whole.
  AddHistory("Opening: " + QuotedName(path.string()));
  const ImportFormatInfo& info = ImportInfo(format);
  // ReadFileTag gives an optional, so a file without a tag compares unequal and is refused too.
  if (ReadFileTag(path) != std::optional<std::string>(info.tag)) {
    ShowMessage(info.refusedTag, MbOk);
    return false;
  }
  std::string text;
  try {
    text = DecodeFileText(ReadFileBytes(path));
  } catch (const FileTooLargeError& e) {
    ShowMessage("The file can not be imported: " + QuotedName(path.string()) + "\r\n" +
                    TooLargeReason(e, "an imported project"),
                MbOk);
    return false;
  }
  ProjectState staging = p;
  // Units are staged in a local as well; writing to Units() here would change the open project's
  // units even when the file is refused.
  int16_t stagedUnits = Units().UnitSystem;
  ResetProject(staging, stagedUnits, options, false, true);
  try {
    ReadImportText(text, format, staging, stagedUnits);
  } catch (const ImportTagError& e) {
    // ImportTagError derives from ProjectFormatError, so its handler has to come first; otherwise
    // the tag message would gain the file name prefix.
    ShowMessage(e.what(), MbOk);
    return false;
  } catch (const ProjectFormatError& e) {
    ShowMessage("The file can not be imported: " + QuotedName(path.string()) + "\r\n" + e.what(),
                MbOk);
    return false;
  }
  // Turns around the empty and unlocked state that ResetProject left in the copy.
  staging.ProjectSaved = true;
  staging.ProjectEmpty = false;
  staging.UnitsLocked = true;
  // All refusals lie behind this point, so the project and its unit system change together.
  p = std::move(staging);
  Units().UnitSystem = stagedUnits;
  AddHistory(kFileNewHistory);
  return true;
}

}  // namespace tesk
