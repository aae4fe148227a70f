/*
 * Draws replayed figures with QPainter calls: paintFigures prepares the painter, then hands a
 * PainterOutput to the replay, whose overrides draw straight onto it. They share that one painter,
 * and its state carries over from figure to figure, so an override must leave the brush empty and
 * the transform as it found it, while pen and font may stay changed. Figures out of the canvas's
 * reach are dropped before they touch the painter. The overrides return empty rectangles.
 */
#include "vector/PainterReplay.h"

#include "vector/DeviceGeometry.h"
#include "vector/Hatches.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <cmath>

namespace vector {

namespace {

// Each figure sets the pen it draws with and leaves it set, the brush empty: a
// PDF writer writes the pen out again at each change, so none is put back.
class PainterOutput final : public engine::SurfaceOutput {
  public:
    PainterOutput(QPainter& painter, QSize canvas) : m_painter(painter), m_canvas(canvas) {}

    QRect background(const QColor& colour, const QImage& picture) override {
        m_painter.fillRect(QRectF(QPointF(0, 0), QSizeF(m_canvas)), colour);
        if (!picture.isNull())
            m_painter.drawImage(QPointF(0, 0), picture);
        return {};
    }

    QRect line(QPointF from, QPointF to, int width, const QColor& colour) override {
        // Tested before the pen is set, so that a segment out of reach causes no pen change.
        if (!engine::raster::clipSegment(from, to, reachOf(m_canvas, width)))
            return {};
        m_painter.setPen(pen(width, colour));
        m_painter.drawLine(lineEnd(from, width), lineEnd(to, width));
        return {};
    }

    QRect chain(const engine::ChainRun& run, const engine::PixelMapping& mapping, int width,
                const QColor& colour) override {
        QPainterPath path;
        // A moveTo within the run starts a new subpath, so separate pieces are still stroked by
        // one drawPath.
        clippedPolyline(
            run.vertices, [&](QPointF p) { return mapping.toPixels(p); }, reachOf(m_canvas, width),
            [&](QPointF p) { path.moveTo(lineEnd(p, width)); },
            [&](QPointF p) { path.lineTo(lineEnd(p, width)); });
        // isEmpty also holds for a path with nothing but a moveTo.
        if (path.isEmpty())
            return {};
        m_painter.setPen(pen(width, colour));
        m_painter.drawPath(path);
        return {};
    }

    QRect circle(QPointF centre, double radius, int width, const QColor& outline,
                 const QColor& fillColour, engine::fill::Style fillStyle) override {
        // A full pen width beyond the radius, though the outline reaches out by half of one:
        // radius 10 and width 2 test a square of side 24 for a stroke that ends at 11.
        const double outer = radius + width;
        const QRectF bounds(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
        if (!isFinite(centre) || !std::isfinite(radius) ||
            !bounds.intersects(reachOf(m_canvas, width)))
            return {};
        const QPointF c = pixelCentre(centre);
        QPainterPath disc;
        disc.addEllipse(c, radius, radius);
        const QPen edge(outline, width);
        if (fillStyle == engine::fill::Solid) {
            // Filled, then outlined: one path for both.
            m_painter.setPen(edge);
            m_painter.setBrush(fillColour);
            m_painter.drawPath(disc);
            // chain draws with drawPath, which would fill its path with a brush left here.
            m_painter.setBrush(Qt::NoBrush);
            return {};
        }
        if (fillStyle != engine::fill::Transparent) {
            // Whole pixels around the disc, which a PDF writes in a few characters.
            const QRectF box = disc.boundingRect() & QRectF(QPointF(0, 0), QSizeF(m_canvas));
            // A disc centred on 20.5 with radius 10 spans 10.5 to 30.5, which becomes 9 to 32.
            const QRectF around(QPointF(std::floor(box.left()) - 1, std::floor(box.top()) - 1),
                                QPointF(std::ceil(box.right()) + 1, std::ceil(box.bottom()) + 1));
            const Hatch hatch = hatchWithin(fillStyle, around, Disc{c, radius});
            // A clip and its end write the pen out as it then stands: each pen
            // is set before them.
            m_painter.setPen(edge);
            m_painter.save();
            if (hatch.stroked) {
                m_painter.setPen(QPen(fillColour, DiagonalBandWidth, Qt::SolidLine, Qt::FlatCap));
            } else {
                m_painter.setPen(Qt::NoPen);
                m_painter.setBrush(fillColour);
            }
            // Intersecting keeps a canvas clip that paintFigures may have set.
            m_painter.setClipPath(disc, Qt::IntersectClip);
            m_painter.drawPath(hatch.path);
            // Ends the disc's clip, so that the outline is drawn whole, and brings back the edge
            // pen and the empty brush.
            m_painter.restore();
        }
        // For a transparent disc this is the first time the pen is set. The outline comes last,
        // over the hatch.
        m_painter.setPen(edge);
        m_painter.drawPath(disc);
        return {};
    }

    QRect text(QPointF topLeft, const QString& text, const QFont& font, int escapement,
               const QColor& colour) override {
        if (text.isEmpty() || !isFinite(topLeft))
            return {};
        const QFontMetricsF metrics(font);
        const QTransform canvas = m_painter.worldTransform();
        QTransform placed = canvas;
        // Applied within the canvas transform, so the offset counts canvas pixels and the rotation
        // below turns about the text's top left.
        placed.translate(topLeft.x(), topLeft.y());
        // Tenths of a degree: 900 rotates by -90.
        if (escapement != 0)
            placed.rotate(-escapement / 10.0); // counter-clockwise on screen
        m_painter.setWorldTransform(placed);
        m_painter.setFont(font);
        m_painter.setPen(colour);
        // drawText takes the baseline, which lies one ascent below the top.
        m_painter.drawText(QPointF(0, metrics.ascent()), text);
        m_painter.setWorldTransform(canvas);
        return {};
    }

  private:
    static QPen pen(int width, const QColor& colour) {
        return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }

    QPainter& m_painter;
    QSize m_canvas;
};

} // namespace

void paintFigures(const engine::Figures& figures, QPainter& painter, QSize canvasPixels,
                  CanvasClip clip) {
    // Paired with the restore at the end, so the caller gets back its hints, clip, brush, pen and
    // font.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The picture as its pixels are, not JPEG-compressed in a PDF.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    if (clip == CanvasClip::ByPainter)
        painter.setClipRect(QRectF(QPointF(0, 0), QSizeF(canvasPixels)), Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    PainterOutput output(painter, canvasPixels);
    figures.replay(output);
    painter.restore();
}

} // namespace vector
