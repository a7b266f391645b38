#pragma once
// Unit round trip of a metric project around a multiple-seam run: the element grid, the solver
// and the model passes work in English units (ft, psi, pcf), the reports in the project's units.
//
// The conversion operations convert the working records there and back by multiplying and dividing,
// which drifts inputs by an ulp per run. MetricRoundTrip snapshots the working records first and
// restores them exactly, so page 0 and later runs see what the user typed; only the model's
// results are converted back.
#include <cstdint>

#include "project/Records.h"

namespace tesk {

inline constexpr double FtPerM = 3.280839895013123;
inline constexpr double PsiPerMPa = 145.0377;
inline constexpr double PcfPerKNm3 = 6.3663022639200495;
inline constexpr double KNPerLb = 0.004448220489393218;
inline constexpr double PsiPerPsf = 0.006944444444444444;
inline constexpr double KPaPerMPa = 1000;

// Working development / longwall records (and their multiple-seam record), metric to English.
void VORNA_ConvertInputToEnglish();
void FENU_ConvertInputToEnglish();

// English back to metric: the working records divided by the same factors, then the results.
void VORNA_ConvertResultsToMetric();

// The results half alone: the per-row geometry and strengths, barrier and remnant widths, the
// loads, and also the system width, breadth and areas (printed with metric labels). Of the
// longwall loads only what its development-only run computes: not the panels' side abutment
// loads, and of the design loads only the development slot.
void VORNA_ConvertModelResultsToMetric();
void FENU_ConvertModelResultsToMetric();

enum class RoundTripAnalysis { Development, Longwall };

// Scope of one multiple-seam run's unit round trip. On construction a metric project (UnitSystem
// 1) has its working records snapshot and converted to English and UnitSystem set to 0; an English
// project is left alone. ConvertBack() sets UnitSystem to 1, converts the results and restores the
// snapshot. A run that ends early (failure, exception) restores the snapshot and UnitSystem in the
// destructor, so the records are never left in English units.
class MetricRoundTrip {
 public:
  explicit MetricRoundTrip(RoundTripAnalysis analysis);
  ~MetricRoundTrip();
  MetricRoundTrip(const MetricRoundTrip&) = delete;
  MetricRoundTrip& operator=(const MetricRoundTrip&) = delete;

  bool Converted() const { return converted_; }  // the project was metric (YorbMetric 1)
  void ConvertBack();

 private:
  void Restore();
  RoundTripAnalysis analysis_;
  bool converted_ = false;
  bool pending_ = false;
  VornaData vorna_;
  FenuData fenu_;
  YorbData yorb_;
};

}  // namespace tesk
