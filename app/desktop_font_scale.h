#pragma once

// The windows are laid out for an 8-point font at fixed pixel places; the
// desktops' usual text (9 to 11 points) sits well beside them. A desktop
// set to larger text scales the whole program as --scale does, by the
// ratio of its font to the largest usual size, so that the layouts keep
// their proportion to the desktop's text and no caption is cut.
inline constexpr double kLargestUsualDesktopPoints = 11;

// The toolkit's scale for a desktop font of `points`: exactly 1 up to the
// usual sizes, at most --scale's largest factor.
double ScaleForDesktopFont(double points);

// The desktop's font size in points, as the running application took it
// from the desktop (before the program sets its own font).
double DesktopFontPoints();
