#pragma once
// Geometry of the critical-interburden chart: one bar of three equal zones per stage (green,
// yellow, red) and the place of the case's interburden on it. Pixels of the chart's surface.

namespace tesk {

inline constexpr int kCritBarLeft = 50;     // L, left edge of every bar
inline constexpr int kCritZoneWidth = 150;  // S, width of one zone
inline constexpr int kCritBarHeight = 50;
inline constexpr int kCritDevelopTop = 50;   // top of the development bar
inline constexpr int kCritRetreatTop = 180;  // top of the retreat bar

// Offset of the marker from the bar's left edge, 0..3S, for the interburden v on the scale whose
// boundaries are c0 (green/yellow) and c1 (yellow/red); all three in one length unit. The scale
// runs linearly from 2 c0 - c1 at 0 to 2 c1 - c0 at 3S; values beyond it sit at the ends. With
// c0 = c1 = v the scale has no extent and the marker sits on the green/yellow boundary.
float CritMarkerOffset(float v, float c0, float c1);

}  // namespace tesk
