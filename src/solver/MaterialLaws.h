#pragma once

#include <cmath>

// Stress laws of the in-seam materials and the pillar strength formulas of the solver.
// Strains are closure over seam thickness; stresses and moduli in the model's stress unit.
namespace tesk::solver {

// One entry of the material table: its law (type 1 to 6, 0 for an empty slot) and five
// property values whose meaning depends on the type.
struct Material {
  int type = 0;
  double p[5] = {0, 0, 0, 0, 0};
};

constexpr int kMaterialSlots = 26;   // one per code letter "A" to "Z"
constexpr int kDigitZeroIndex = 26;  // code "0": no law
constexpr int kOpeningIndex = 27;    // code "1": an entry, crosscut or void
constexpr int kLastCodeIndex = 35;   // code "9"

// Law used for an element: a material type 1 to 6, or kLawOpening.
constexpr int kLawOpening = 0;

// Material index of a code character: "A".."Z" give 0..25, "0".."9" give 26..35; any other
// character follows the same arithmetic and usually lands outside the table.
inline int CharToMaterialCode(char code) {
  const int value = static_cast<signed char>(code);
  return value <= 64 ? value - 22 : value - 65;
}

inline double PillarStrength(double width, double height, double insituStrength) {
  return insituStrength * (0.64 + 0.54 * width / height);
}

inline double YieldZoneStrength(double distanceFromRib, double height, double insituStrength) {
  return insituStrength * (0.64 + 2.16 * distanceFromRib / height);
}

// Rate of the strain-hardening gob law: (final - initial modulus) / peak stress.
inline double GobRate(const Material& m) { return (m.p[1] - m.p[0]) / m.p[2]; }

// Stress of an element under law Law for a closure in a seam of the given thickness (strain =
// closure / thickness); previous is the element's stress of the last sweep (only an opening
// uses it), rockModulus the rock mass modulus, gobRate GobRate(m) for the gob law.
template <int Law>
inline double LawStress(const Material& m, double closure, double thickness, double previous,
                        double rockModulus, double gobRate) {
  if constexpr (Law == kLawOpening) {
    // An opening carries load only once its roof and floor meet; the stiffening is damped.
    // A closure up to the thickness is a strain of at most 1 without dividing.
    if (closure <= thickness) return 0.0;
    const double eps = closure / thickness;
    return eps <= 1.0 ? 0.0 : 0.9 * previous + 0.1 * (eps - 1.0) * rockModulus;
  } else {
    const double eps = closure / thickness;
    if constexpr (Law == 1) {
      return m.p[0] * eps;
    } else if constexpr (Law == 2) {
      if (eps < m.p[1]) return eps * m.p[0] / m.p[1];
      if (eps < m.p[3]) return m.p[0] + (eps - m.p[1]) / (m.p[3] - m.p[1]) * (m.p[2] - m.p[0]);
      return m.p[2];
    } else if constexpr (Law == 3) {
      return eps < m.p[1] ? eps * m.p[0] / m.p[1] : (eps - m.p[1]) * m.p[2] + m.p[0];
    } else if constexpr (Law == 4) {
      const double e = eps / m.p[3];
      return e < m.p[1] ? e * m.p[0] / m.p[1] : (e - m.p[1]) * m.p[2] + m.p[0];
    } else if constexpr (Law == 5) {
      const double e = m.p[3] == 1.0 ? eps : eps / m.p[3];  // the same value, without a division
      return (std::exp(gobRate * e) - 1.0) * m.p[0] / gobRate;
    } else {
      static_assert(Law == 6);
      return eps / m.p[2] * m.p[0];
    }
  }
}

template <int Law>
inline double LawStress(const Material& m, double closure, double thickness, double previous,
                        double rockModulus) {
  return LawStress<Law>(m, closure, thickness, previous, rockModulus, GobRate(m));
}

// The same as a run-time choice.
inline double LawStress(int law, const Material& m, double closure, double thickness,
                        double previous, double rockModulus, double gobRate) {
  switch (law) {
    case kLawOpening:
      return LawStress<kLawOpening>(m, closure, thickness, previous, rockModulus, gobRate);
    case 1:
      return LawStress<1>(m, closure, thickness, previous, rockModulus, gobRate);
    case 2:
      return LawStress<2>(m, closure, thickness, previous, rockModulus, gobRate);
    case 3:
      return LawStress<3>(m, closure, thickness, previous, rockModulus, gobRate);
    case 4:
      return LawStress<4>(m, closure, thickness, previous, rockModulus, gobRate);
    case 5:
      return LawStress<5>(m, closure, thickness, previous, rockModulus, gobRate);
    default:
      return LawStress<6>(m, closure, thickness, previous, rockModulus, gobRate);
  }
}

// Outcome of looking up an element's law: the law, or the error number 1, 2 or 3 of the
// element stress routine (a "0" code, a digit "2" to "9", a slot without a law or any index
// outside the table).
struct LawLookup {
  int law = kLawOpening;
  int error = 0;
};

inline LawLookup LookUpLaw(const Material* table, int index) {
  if (index >= 0 && index < kMaterialSlots) {
    const int type = table[index].type;
    if (type >= 1 && type <= 6) return {type, 0};
    return {0, 3};
  }
  if (index == kDigitZeroIndex) return {0, 1};
  if (index == kOpeningIndex) return {kLawOpening, 0};
  if (index > kOpeningIndex && index <= kLastCodeIndex) return {0, 2};
  return {0, 3};
}

// Type of a material index for the pillar rules; 0 outside the table.
inline int MaterialTypeOf(const Material* table, int index) {
  return index >= 0 && index < kMaterialSlots ? table[index].type : 0;
}

}  // namespace tesk::solver
