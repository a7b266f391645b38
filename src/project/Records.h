#pragma once
// Project records: the values one analysis reads, as entered (saved set) or as
// computed (working set). Lengths are ft (English) or m (metric), angles degrees,
// coal strength psi or MPa, unit weight pcf or kN/m3, by the project's unit system.
// Flags held as int16_t are check-box values: 1 set, 0 clear.

#include <array>
#include <cstdint>
#include <string>

#include "services/AppError.h"

namespace tesk {

// Fixed array with an inclusive index range [Lo, Hi]. Access outside the range
// raises AppError 9 ("Subscript out of range"); it never touches memory past the
// array. Indexing keeps the base the records are described with, so
// EntryCenters(1) is the first element.
template <typename T, int Lo, int Hi>
class IndexedArray {
  static_assert(Hi >= Lo);

 public:
  static constexpr int kLow = Lo;
  static constexpr int kHigh = Hi;
  static constexpr int kSize = Hi - Lo + 1;

  T& operator()(int i) { return values_[slot(i)]; }
  const T& operator()(int i) const { return values_[slot(i)]; }
  T& at(int i) { return values_[slot(i)]; }
  const T& at(int i) const { return values_[slot(i)]; }

  static constexpr bool inRange(int i) { return i >= Lo && i <= Hi; }
  void fill(const T& v) { values_.fill(v); }

  auto begin() { return values_.begin(); }
  auto end() { return values_.end(); }
  auto begin() const { return values_.begin(); }
  auto end() const { return values_.end(); }

  bool operator==(const IndexedArray&) const = default;

 private:
  static std::size_t slot(int i) {
    if (!inRange(i)) {
      throw AppError(9, StandardErrorText(9) + ": " + std::to_string(i) + " not in " +
                            std::to_string(Lo) + ".." + std::to_string(Hi));
    }
    return static_cast<std::size_t>(i - Lo);
  }
  std::array<T, kSize> values_{};
};

// Project header.
struct TeskData {
  int16_t Method = 0;          // 0 development / room-and-pillar, any other value longwall gate
  int16_t PillarRecovery = 0;  // flag: retreat mining
  int16_t MultipleSeam = 0;    // flag: multiple-seam conditions
  int16_t SetAsDefault = 0;    // description dialog's "Set As Default" box; not in the file
  bool operator==(const TeskData&) const = default;
};

struct ActiveGobRec {
  double Extent = 0;         // extent of the active gob
  double AbutmentAngle = 0;  // degrees
  bool operator==(const ActiveGobRec&) const = default;
};

struct SideGobRec {
  double Extent = 0;         // longwall: panel width
  double AbutmentAngle = 0;  // degrees
  double BarrierWidth = 0;   // barrier pillar width
  double SlabCut = 0;        // depth of the slab cut taken from the barrier
  bool operator==(const SideGobRec&) const = default;
};

// Pillars left in place during retreat. One record with named fields for both
// sets: FirstRowLeft/LastRowLeft and WidthA/WidthB always carry the side-gob rows
// 'A' and 'B' and their rib-to-rib widths (the development form writes them the
// same way into the working set). RowA/RowB and RibToRibA/RibToRibB are the
// working-set copies the laminated-model input writer reads.
struct VornaPillarsLeftRec {
  int16_t FirstRowLeft = 0;  // flag: pillars left in the first side gob (row 'A')
  int16_t LastRowLeft = 0;   // flag: pillars left in the second side gob (row 'B')
  int16_t RowA = 0;          // working set only
  int16_t RowB = 0;          // working set only
  float WidthA = 0;          // rib-to-rib width of the row 'A' pillars
  float WidthB = 0;          // rib-to-rib width of the row 'B' pillars
  float RibToRibA = 0;       // working set only
  float RibToRibB = 0;       // working set only
  IndexedArray<int16_t, 1, 10>
      PillarLeft;  // flag per active-panel row; rows 1..NumberEntries-1 used
  bool operator==(const VornaPillarsLeftRec&) const = default;
};

// Longwall pillars left; not stored in the project file.
struct FenuPillarsLeftRec {
  int16_t FirstRowLeft = 0;
  int16_t LastRowLeft = 0;
  float WidthA = 0;
  float WidthB = 0;
  IndexedArray<int16_t, 1, 6> PillarLeft;
  bool operator==(const FenuPillarsLeftRec&) const = default;
};

inline constexpr int kVornaMaxEntries = 10;
inline constexpr int kFenuMaxEntries = 6;

// Development / retreat inputs with their sub-records (one "development set").
struct VornaData {
  double EntryHeight = 0;  // entry (seam) height
  double DepthCover = 0;   // depth of cover
  double EntryWidth = 0;
  double XcutSpacing = 0;                     // crosscut spacing, centre to centre
  double XcutAngle = 0;                       // degrees
  int16_t NumberEntries = 0;                  // at most 10; pillar rows 1..NumberEntries-1
  IndexedArray<double, 1, 9> EntryCenters;    // entry i to i+1, centre to centre
  IndexedArray<double, 1, 9> AdvXcutSpacing;  // per pillar row (advanced geometry)
  IndexedArray<double, 1, 9> AdvXcutAngles;   // per pillar row (advanced geometry), degrees
  double CoalStrength = 0;                    // in situ, psi or MPa
  double UnitWeight = 0;                      // overburden, pcf or kN/m3
  double BreadthAMZ = 0;                      // breadth of the active mining zone
  int16_t LoadingCondition = 0;  // 0 development .. 3 one active section and two side gobs
  int16_t AutoAMZ = 0;           // flag
  float ArchFactor = 0;          // pressure-arch factor
  int16_t AutoArch = 0;          // flag
  int16_t AdvancedGeometry = 0;  // flag
  int16_t PillarRecovery = 0;    // flag
  int16_t MultipleSeam = 0;      // flag
  int16_t LoadingModel = 0;      // 0 traditional, 1 laminated, 2 laminated compared to traditional

  ActiveGobRec ActiveGob;
  SideGobRec SideGob1;
  SideGobRec SideGob2;
  VornaPillarsLeftRec PillarsLeft;

  bool operator==(const VornaData&) const = default;
};

// Longwall gate inputs with their sub-records (one "longwall set").
struct FenuData {
  double EntryHeight = 0;
  double DepthCover = 0;
  double EntryWidth = 0;
  double XcutSpacing = 0;
  double XcutAngle = 0;
  int16_t NumberEntries = 0;  // at most 6
  IndexedArray<double, 1, 5> EntryCenters;
  IndexedArray<double, 1, 5> AdvXcutSpacing;
  IndexedArray<double, 1, 5> AdvXcutAngles;
  double CoalStrength = 0;
  double UnitWeight = 0;
  double BreadthAMZ = 0;
  int16_t LoadingSelection = 0;  // 0 development loading only, 3 all loading stages
  int16_t AutoAMZ = 0;
  float ArchFactor = 0;
  int16_t AutoArch = 0;
  int16_t AdvancedGeometry = 0;
  int16_t MultipleSeam = 0;
  int16_t CMRR = 0;  // roof rating for the suggested tailgate stability factor
  float SuggestedTailgateSF = 0;

  ActiveGobRec ActiveGob;
  SideGobRec SideGob1;  // first panel
  SideGobRec SideGob2;  // second panel
  FenuPillarsLeftRec PillarsLeft;

  bool operator==(const FenuData&) const = default;
};

// Multiple-seam inputs of one analysis.
struct YorbData {
  int16_t RunStatus = 0;   // last multiple-seam run: 1 development, 0 longwall; not in the file
  int16_t PrevMining = 0;  // 0 gob-solid, 1 remnant pillars
  int16_t Vertical = 0;    // 0 active seam over the previous one, 1 under it
  float Interburden = 0;
  float SeamThickness = 0;  // of the previously mined seam
  float GobWidth = 0;
  float RemnantWidth = 0;
  float GobWidth1 = 0;
  float GobWidth2 = 0;
  float CMRR = 0;
  int16_t CMRRRegion = 0;  // 0..5 of the roof-rating table (older files may hold others)
  int16_t CMRROption = 0;  // roof-rock option of the roof-rating table
  int16_t CMRRManual = 0;  // flag: roof rating entered by hand
  bool operator==(const YorbData&) const = default;
};

}  // namespace tesk
