#include "engine/DrawingSurface.h"

#include "engine/Units.h"

#include <cstring>

namespace engine {

DrawingSurface::DrawingSurface(double twipsPerPixel) : m_twipsPerPixel(twipsPerPixel) {}

DrawingSurface::DrawingSurface() : DrawingSurface(units::twipsPerPixel()) {}

void DrawingSurface::setPixelSize(QSize size) {
    size = size.expandedTo(QSize(0, 0));
    if (size == m_image.size())
        return;
    endPainting();
    QImage grown(size, QImage::Format_RGB32);
    if (!grown.isNull()) {
        grown.fill(m_backColor.resolve());
        if (!m_image.isNull()) {
            QPainter p(&grown);
            p.drawImage(0, 0, m_image);
        }
    }
    m_image = grown;
    markDirty(QRect(QPoint(0, 0), size));
}

void DrawingSurface::setScale(double x1, double y1, double x2, double y2) {
    const QSize size = m_image.size();
    m_mode = ScaleMode::User;
    m_origin = QPointF(x1, y1);
    m_unitsPerPixel = QPointF(size.width() > 0 ? (x2 - x1) / size.width() : 1.0,
                              size.height() > 0 ? (y2 - y1) / size.height() : 1.0);
}

void DrawingSurface::setScaleMode(ScaleMode mode) {
    m_mode = mode;
    m_origin = QPointF(0, 0);
    const double unit = mode == ScaleMode::Twips ? m_twipsPerPixel : 1.0;
    m_unitsPerPixel = QPointF(unit, unit);
}

double DrawingSurface::scaleWidth() const {
    return m_image.width() * m_unitsPerPixel.x();
}

QPointF DrawingSurface::toUnits(QPointF pixels) const {
    return QPointF(pixels.x() * m_unitsPerPixel.x() + m_origin.x(),
                   pixels.y() * m_unitsPerPixel.y() + m_origin.y());
}

double DrawingSurface::xToPixels(double length) const {
    return length / m_unitsPerPixel.x();
}

void DrawingSurface::setBackColor(Color color) {
    m_backColor = color;
    repaintBackground();
}

void DrawingSurface::setPicture(const QImage& picture) {
    m_picture = picture;
    if (!picture.isNull() && picture.size() != m_image.size()) {
        endPainting();
        m_image = QImage(picture.size(), QImage::Format_RGB32);
    }
    repaintBackground();
}

void DrawingSurface::repaintBackground() {
    if (m_image.isNull())
        return;
    // An opaque picture of the image's size leaves nothing of the colour to
    // show: its pixels are the image's, copied as they are.
    if (m_picture.size() == m_image.size() && m_picture.format() == QImage::Format_RGB32 &&
        m_picture.bytesPerLine() == m_image.bytesPerLine()) {
        endPainting();
        if (!m_image.isDetached())
            m_image = QImage(m_image.size(), QImage::Format_RGB32);
        if (!m_image.isNull()) {
            std::memcpy(m_image.bits(), m_picture.constBits(), std::size_t(m_image.sizeInBytes()));
            markDirty(m_image.rect());
            return;
        }
    }
    QPainter& p = painter();
    p.fillRect(m_image.rect(), m_backColor.resolve());
    if (!m_picture.isNull())
        p.drawImage(0, 0, m_picture);
    markDirty(m_image.rect());
}

QImage DrawingSurface::image() {
    endPainting();
    return m_image;
}

void DrawingSurface::copyImageInto(QImage& target) {
    endPainting();
    if (target.isDetached() && target.size() == m_image.size() &&
        target.format() == m_image.format() && target.bytesPerLine() == m_image.bytesPerLine()) {
        std::memcpy(target.bits(), m_image.constBits(), size_t(m_image.sizeInBytes()));
        return;
    }
    target = m_image.copy();
}

QRect DrawingSurface::takeDirty() {
    const QRect dirty = m_dirty & m_image.rect();
    m_dirty = QRect();
    return dirty;
}

void DrawingSurface::markDirty(const QRect& pixels) {
    m_dirty |= pixels;
}

QPainter& DrawingSurface::painter() {
    if (!m_painter.isActive()) {
        m_painter.begin(&m_image);
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setBackgroundMode(Qt::TransparentMode);
    }
    return m_painter;
}

void DrawingSurface::endPainting() {
    if (m_painter.isActive())
        m_painter.end();
}

} // namespace engine
