#pragma once

#include <QtGlobal>

// Window geometry is measured in twips, 1/1440 inch. These are the only
// conversions between twips and device pixels; the drawing surface converts its
// own scales through them.
namespace engine::units {

inline constexpr double TwipsPerInch = 1440.0;

// Twips per device pixel for the primary screen's logical resolution (15 at 96
// dots per inch); 15 when there is no screen.
double twipsPerPixel();

// A length or position in twips as whole device pixels, rounded to nearest.
int twipsToPixels(double twips);
double pixelsToTwips(double pixels);

} // namespace engine::units
