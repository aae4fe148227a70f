/*
 * Puts backgrounds, lines, circles and text into one image and returns the device rectangle each
 * call may have changed. Lines, chains and circles write the pixels directly, while text and most
 * backgrounds go through a painter that is opened on first need and stays open across calls.
 * Whatever state a call leaves on that painter is therefore seen by the next one.
 */
#include "engine/raster/RasterOutput.h"

#include "engine/raster/CircleSpans.h"
#include "engine/raster/LineWriter.h"

#include <QFontMetricsF>
#include <QTransform>
#include <cstring>

namespace engine::raster {

QRect RasterOutput::background(const QColor& colour, const QImage& picture) {
    if (m_image.isNull())
        return {};
    // An opaque picture of the image's size leaves nothing of the colour to
    // show: its pixels are the image's, copied as they are.
    if (picture.size() == m_image.size() && picture.format() == QImage::Format_RGB32 &&
        picture.bytesPerLine() == m_image.bytesPerLine()) {
        // The painter must let go of the image before the image object is replaced below.
        endPainting();
        // If another QImage shares these pixels, bits() would first copy the old ones, only for
        // them to be overwritten; a new image skips that copy.
        if (!m_image.isDetached())
            m_image = QImage(m_image.size(), QImage::Format_RGB32);
        if (!m_image.isNull()) {
            std::memcpy(m_image.bits(), picture.constBits(), std::size_t(m_image.sizeInBytes()));
            return m_image.rect();
        }
    }
    QPainter& p = painter();
    p.fillRect(m_image.rect(), colour);
    if (!picture.isNull())
        p.drawImage(0, 0, picture);
    return m_image.rect();
}

QRect RasterOutput::line(QPointF from, QPointF to, int width, const QColor& colour) {
    if (m_image.isNull())
        return {};
    LineWriter writer(m_image, width, colour.rgb());
    writer.segment(from, to);
    return writer.dirty();
}

QRect RasterOutput::chain(const ChainRun& run, const PixelMapping& mapping, int width,
                          const QColor& colour) {
    if (m_image.isNull())
        return {};
    LineWriter writer(m_image, width, colour.rgb(), true);
    writer.chain(run.vertices, mapping);
    return writer.dirty();
}

QRect RasterOutput::circle(QPointF centre, double radius, int width, const QColor& outline,
                           const QColor& fillColour, fill::Style fillStyle) {
    return circleSpans(m_image, centre, radius, width, outline.rgb(), fillColour.rgb(), fillStyle);
}

QRect RasterOutput::text(QPointF topLeft, const QString& text, const QFont& font, int escapement,
                         const QColor& colour) {
    if (text.isEmpty() || m_image.isNull())
        return {};
    QTransform placement;
    placement.translate(topLeft.x(), topLeft.y());
    // Tenths of a degree: 900 rotates by -90, so the text runs up the screen. Rotating after
    // translating turns it about topLeft.
    if (escapement != 0)
        placement.rotate(-escapement / 10.0); // counter-clockwise on screen
    QPainter& p = painter();
    p.setTransform(placement);
    p.setPen(colour);
    double advance = 0;
    double lineHeight = 0;
    // An empty result means nothing was drawn, so the fallback cannot ink the text twice.
    if (const std::optional<ShapedLines::Extent> line = m_shapedLines.draw(p, text, font)) {
        advance = line->advance;
        lineHeight = line->height;
    } else {
        const QFontMetricsF metrics(font);
        p.setFont(font);
        p.drawText(QPointF(0, metrics.ascent()), text);
        advance = metrics.horizontalAdvance(text);
        lineHeight = metrics.height();
    }
    // A transform left in place would also move the next background.
    p.resetTransform();
    // Italic and bold glyphs may reach a little beyond the advance.
    const double margin = lineHeight / 2 + 2;
    // An advance of 100 and a height of 20 give a margin of 12, hence a rectangle of 124 by 44
    // from (-12, -12), before rotation.
    const QRectF ink(-margin, -margin, advance + 2 * margin, lineHeight + 2 * margin);
    return placement.mapRect(ink).toAlignedRect();
}

void RasterOutput::endPainting() {
    if (m_painter.isActive())
        m_painter.end();
}

QPainter& RasterOutput::painter() {
    if (!m_painter.isActive()) {
        m_painter.begin(&m_image);
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setBackgroundMode(Qt::TransparentMode);
    }
    return m_painter;
}

} // namespace engine::raster
