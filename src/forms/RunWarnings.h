#pragma once
// The case-history warnings both parameter forms give when Results runs with a value the form
// would otherwise compute itself (each shown as "Warning: " followed by the text).

namespace tesk {

inline constexpr const char* kArchFactorWarning =
    "The TESK case history data base was analyzed with the Pressure Arch Factor (Fpa) calculated "
    "automatically "
    "(Fpa = [1-0.28 times the natural log of the depth-to-pillar system-width ratio]).  Stability "
    "Factors (SF) "
    "obtained with a different Fpa may not be comparable to the suggested SF values obtained from "
    "TESK's analysis "
    "of the data base.  For more information, see Help/Project Input Parameters.";
inline constexpr const char* kBreadthWarning =
    "The TESK case history data base was analyzed with the breadth of the pillar system calculated "
    "automatically "
    "as 5 times the square root of the depth of cover.  Stability Factors (SF) obtained with a "
    "different value "
    "may not be comparable to the suggested SF values obtained from TESK's analysis of the data "
    "base.  For more "
    "information, see Help/Project Input Parameters.";

}  // namespace tesk
