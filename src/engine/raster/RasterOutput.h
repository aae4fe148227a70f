#pragma once

#include "engine/SurfaceOutput.h"
#include "engine/raster/ShapedLines.h"

#include <QImage>
#include <QPainter>

namespace engine::raster {

// The drawing surface's output into its persistent image, a 32-bit image without
// alpha. Lines and circles are written aliased straight into the pixels: a
// polygon or star of tens of thousands of edges has to fit in one frame, which
// the general-purpose painter cannot do. Text and background pictures go through
// one painter kept open on the image between reads, so a run of them costs no
// painter set-up each; whoever reads or replaces the image ends it first. Text
// is drawn from lines shaped once and kept (ShapedLines).
class RasterOutput final : public SurfaceOutput {
  public:
    explicit RasterOutput(QImage& image) : m_image(image) {}
    RasterOutput(const RasterOutput&) = delete;
    RasterOutput& operator=(const RasterOutput&) = delete;

    QRect background(const QColor& colour, const QImage& picture) override;
    QRect line(QPointF from, QPointF to, int width, const QColor& colour) override;
    QRect chain(const ChainRun& run, const PixelMapping& mapping, int width,
                const QColor& colour) override;
    QRect circle(QPointF centre, double radius, int width, const QColor& outline,
                 const QColor& fillColour, fill::Style fillStyle) override;
    QRect text(QPointF topLeft, const QString& text, const QFont& font, int escapement,
               const QColor& colour) override;

    // Ends the open painter, if any; the next text or picture opens it again.
    void endPainting();

  private:
    QPainter& painter();

    QImage& m_image;
    QPainter m_painter;
    ShapedLines m_shapedLines;
};

} // namespace engine::raster
