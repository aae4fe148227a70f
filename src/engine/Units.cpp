/*
 * Converts between twips and device pixels through a single factor, read afresh from the primary
 * screen on each call.
 */
#include "engine/Units.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace engine::units {

double twipsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // A reported resolution of 0 or less also counts as 96, which keeps the divisor positive.
    return TwipsPerInch / (dpi > 0 ? dpi : 96.0);
}

int twipsToPixels(double twips) {
    return int(std::lround(twips / twipsPerPixel()));
}

double pixelsToTwips(double pixels) {
    return pixels * twipsPerPixel();
}

QRect twipsRect(double left, double top, double width, double height) {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

} // namespace engine::units
