#pragma once

#include <QRect>
#include <QtGlobal>

// Window geometry is measured in twips, 1/1440 inch. These are the only
// conversions between twips and device pixels; the drawing surface converts its
// own scales through them.
namespace engine::units {

inline constexpr double TwipsPerInch = 1440.0;
// The program's value of pi for turning degrees into radians.
inline constexpr double Pi = 3.141592653;

// Twips per device pixel for the primary screen's logical resolution (15 at 96
// dots per inch); 15 when there is no screen.
double twipsPerPixel();

// A length or position in twips as whole device pixels, rounded to nearest.
int twipsToPixels(double twips);
double pixelsToTwips(double pixels);

// A rectangle given in twips as device pixels.
QRect twipsRect(double left, double top, double width, double height);

} // namespace engine::units
