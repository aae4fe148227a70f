#pragma once

#include "engine/FigureChain.h"
#include "engine/FillStyle.h"
#include "engine/PixelMapping.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

namespace engine {

// Where the drawing surface's operations go, in device space: positions and
// lengths in device pixels (a chain's in surface units, with their mapping),
// colours resolved. The surface works out every figure's geometry; an output only
// renders it, or keeps it. Each operation returns the device rectangle it drew
// on, for the canvas to repaint.
class SurfaceOutput {
  public:
    virtual ~SurfaceOutput() = default;

    // The whole surface in `colour`, then `picture`, if any, at its top left.
    virtual QRect background(const QColor& colour, const QImage& picture) = 0;
    // A straight segment `width` pixels wide.
    virtual QRect line(QPointF from, QPointF to, int width, const QColor& colour) = 0;
    // The edges of `run`, each as line() draws it.
    virtual QRect chain(const ChainRun& run, const PixelMapping& mapping, int width,
                        const QColor& colour) = 0;
    // A circle of a radius above 0: the outline `width` pixels wide, the interior
    // in `fillColour` by `fillStyle`.
    virtual QRect circle(QPointF centre, double radius, int width, const QColor& outline,
                         const QColor& fillColour, fill::Style fillStyle) = 0;
    // One line of text with its top left at `topLeft`, turned counter-clockwise
    // about it by `escapement` tenths of a degree.
    virtual QRect text(QPointF topLeft, const QString& text, const QFont& font, int escapement,
                       const QColor& colour) = 0;
};

} // namespace engine
