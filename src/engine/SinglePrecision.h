#pragma once

#include <QPointF>

namespace engine {

// `value` rounded to single precision, as the figures' coordinates are. The
// rounding goes through a volatile object because an optimiser may drop it
// otherwise: GCC 12 at -O2 folds a pair of double -> float -> double round trips
// away when it packs them into one vector.
inline double singlePrecision(double value) {
    volatile float rounded = float(value);
    return rounded;
}

// A point whose coordinates are rounded to single precision.
inline QPointF singlePrecision(double x, double y) {
    return QPointF(singlePrecision(x), singlePrecision(y));
}

} // namespace engine
