/*
 * Keeps the persistent image, its unit mapping and its dirty area in step with the recorded
 * figures. Background changes go through draw(), which passes one operation to raster, recorder
 * and observer, while a resize rebuilds the image and restarts the figures directly. The raster
 * may hold a painter open on the image, so code that replaces or reads out the image ends painting
 * first.
 */
#include "engine/DrawingSurface.h"

#include "engine/Units.h"

#include <QPainter>
#include <cstring>

namespace engine {

DrawingSurface::DrawingSurface(double twipsPerPixel) : m_twipsPerPixel(twipsPerPixel) {}

DrawingSurface::DrawingSurface() : DrawingSurface(units::twipsPerPixel()) {}

void DrawingSurface::setPixelSize(QSize size) {
    size = size.expandedTo(QSize(0, 0));
    if (size == m_image.size())
        return;
    endPainting();
    const QColor colour = m_backColor.resolve();
    // The figures start again from what the resized image shows. Where only
    // their background, with all of its picture, was on the old image, that is
    // still it; else the kept pixels become the picture, since the figures drawn
    // so far may reach past the old edges, where the image has none of them.
    const bool kept = !m_image.isNull();
    const auto& background = m_figures.background();
    // A picture 300 pixels wide, still recorded whole after the image shrank to 200, fails the
    // containment test: a later growth shows only the 200 kept pixels, so those become the
    // picture.
    const bool backgroundAlone =
        background && m_figures.count() == 1 &&
        (background->picture.isNull() || m_image.rect().contains(background->picture.rect()));
    const QImage under = backgroundAlone ? background->picture : QImage();
    QImage grown(size, QImage::Format_RGB32);
    if (!grown.isNull()) {
        grown.fill(colour);
        if (kept) {
            QPainter p(&grown);
            p.drawImage(0, 0, m_image);
        }
    }
    m_image = grown;
    m_figures.restart({colour, !kept || backgroundAlone ? under : m_image});
    markDirty(QRect(QPoint(0, 0), size));
}

void DrawingSurface::setScale(double x1, double y1, double x2, double y2) {
    const QSize size = m_image.size();
    m_mode = ScaleMode::User;
    m_mapping.origin = QPointF(x1, y1);
    // Units from 0 to 400 over 200 pixels give 2 per pixel; an empty side takes 1 to avoid
    // dividing by zero.
    m_mapping.unitsPerPixel = QPointF(size.width() > 0 ? (x2 - x1) / size.width() : 1.0,
                                      size.height() > 0 ? (y2 - y1) / size.height() : 1.0);
}

void DrawingSurface::setScaleMode(ScaleMode mode) {
    m_mode = mode;
    const double unit = mode == ScaleMode::Twips ? m_twipsPerPixel : 1.0;
    m_mapping = PixelMapping{QPointF(0, 0), QPointF(unit, unit)};
}

double DrawingSurface::scaleWidth() const {
    return m_image.width() * m_mapping.unitsPerPixel.x();
}

double DrawingSurface::xToPixels(double length) const {
    return length / m_mapping.unitsPerPixel.x();
}

void DrawingSurface::setBackColor(Color color) {
    m_backColor = color;
    repaintBackground();
}

void DrawingSurface::setPicture(const QImage& picture) {
    m_picture = picture;
    if (!picture.isNull() && picture.size() != m_image.size()) {
        endPainting();
        // The new image's pixels are uninitialised until repaintBackground() below fills them.
        m_image = QImage(picture.size(), QImage::Format_RGB32);
    }
    repaintBackground();
}

void DrawingSurface::repaintBackground() {
    const QColor colour = m_backColor.resolve();
    draw([&](SurfaceOutput& out) { return out.background(colour, m_picture); });
}

QImage DrawingSurface::image() {
    endPainting();
    return m_image;
}

void DrawingSurface::copyImageInto(QImage& target) {
    endPainting();
    // Writing to a shared buffer would first detach it, and the single memcpy needs equal row
    // strides as well as equal sizes.
    if (target.isDetached() && target.size() == m_image.size() &&
        target.format() == m_image.format() && target.bytesPerLine() == m_image.bytesPerLine()) {
        std::memcpy(target.bits(), m_image.constBits(), size_t(m_image.sizeInBytes()));
        return;
    }
    // A deep copy, because plain assignment would share the pixels and make the next drawing
    // detach the persistent image.
    target = m_image.copy();
}

QRect DrawingSurface::takeDirty() {
    // Clipped here because a mark may predate a resize to something smaller.
    const QRect dirty = m_dirty & m_image.rect();
    m_dirty = QRect();
    return dirty;
}

void DrawingSurface::markDirty(const QRect& pixels) {
    // Unites into one bounding rectangle: 10x10 marks at (0, 0) and (90, 90) become 100x100.
    m_dirty |= pixels;
}

void DrawingSurface::endPainting() {
    m_raster.endPainting();
}

} // namespace engine
