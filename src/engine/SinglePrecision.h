#pragma once

#include <QPointF>

namespace engine {

// `value` rounded to single precision, as the figures' coordinates are. The
// rounded value is hidden from the optimiser, which may drop the rounding
// otherwise: GCC 12 at -O2 folds a pair of double -> float -> double round trips
// away when it packs them into one vector. With SSE2 an empty asm statement hides
// it in its register; elsewhere it goes through a volatile object, which costs a
// store and a load for every coordinate of every vertex.
inline double singlePrecision(double value) {
#if defined(__GNUC__) && defined(__SSE2__)
    float rounded = float(value);
    asm("" : "+x"(rounded));
    return rounded;
#else
    volatile float rounded = float(value);
    return rounded;
#endif
}

// A point whose coordinates are rounded to single precision.
inline QPointF singlePrecision(double x, double y) {
    return QPointF(singlePrecision(x), singlePrecision(y));
}

} // namespace engine
