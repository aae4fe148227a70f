#pragma once

#include "engine/Color.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QSize>

namespace engine {

// The canvas's drawing surface: a persistent image that takes all drawing and is
// what the canvas shows, the background colour and picture under it, the current
// scale, and the pen, fill and colour settings the figures use.
//
// Coordinates handed in are in the surface's current unit (a user scale, twips or
// pixels), x to the right and y downwards; every conversion to device pixels
// happens here. Figures are drawn aliased. Drawing keeps one painter open on the
// image between reads, so a run of figures costs no painter set-up each; every
// read of the image ends it first.
class DrawingSurface {
  public:
    enum class ScaleMode { User = 0, Twips = 1, Pixels = 3 };

    // Fill styles of circles.
    enum FillStyle {
        Solid = 0,
        Transparent = 1,
        HorizontalLines = 2,
        VerticalLines = 3,
        DiagonalDown = 4, // top left to bottom right
        DiagonalUp = 5,   // bottom left to top right
        Cross = 6,
        DiagonalCross = 7,
    };

    explicit DrawingSurface(double twipsPerPixel);
    DrawingSurface();
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    // Size in device pixels. Content is kept at the top left; new area takes the
    // background colour. A user scale keeps its unit size.
    QSize pixelSize() const { return m_image.size(); }
    void setPixelSize(QSize size);

    // Scale: a user scale puts (x1, y1) at the top left and (x2, y2) at the bottom
    // right of the current size; a scale mode replaces it with twips or pixels.
    void setScale(double x1, double y1, double x2, double y2);
    void setScaleMode(ScaleMode mode);
    ScaleMode scaleMode() const { return m_mode; }
    double scaleWidth() const;  // the surface's width in current units
    double scaleHeight() const; // the surface's height in current units
    QPointF toPixels(QPointF point) const;
    QPointF toUnits(QPointF pixels) const;
    double xToPixels(double length) const; // a horizontal length, for radii
    double twipsPerPixel() const { return m_twipsPerPixel; }

    void setDrawWidth(int pixels) { m_drawWidth = qMax(1, pixels); }
    int drawWidth() const { return m_drawWidth; }
    void setForeColor(Color color) { m_foreColor = color; }
    Color foreColor() const { return m_foreColor; }
    void setFillColor(Color color) { m_fillColor = color; }
    Color fillColor() const { return m_fillColor; }
    void setFillStyle(int style) { m_fillStyle = qBound(0, style, 7); }
    int fillStyle() const { return m_fillStyle; }

    // Setting the background colour refills the image with it and the background
    // picture: drawing since the picture was set is lost.
    Color backColor() const { return m_backColor; }
    void setBackColor(Color color);

    // The background picture, empty or not. Setting it resets the image to the
    // background colour plus the picture; a non-empty one gives the surface its size.
    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture);

    // A copy of the persistent image.
    QImage image();
    // Copies the persistent image into `target`, reusing its buffer when it is
    // unshared and of the same size.
    void copyImageInto(QImage& target);
    // The persistent image for showing; valid until the next drawing call.
    const QImage& view() const { return m_image; }

    // A straight segment in `color` with the draw width.
    void line(QPointF from, QPointF to, Color color);
    // A circle around `centre` with a radius in horizontal units: outline in the
    // fore colour and draw width, interior by fill style and colour. A radius of 0
    // or less draws nothing.
    void circle(QPointF centre, double radius);

    // Device rectangle drawn on since the last call, then forgets it.
    QRect takeDirty();
    // Ends the open painter, if any; the next figure opens it again.
    void endPainting();

  private:
    QPainter& painter();
    void repaintBackground();
    void markDirty(const QRect& pixels);
    // Puts the pen for `color` and the draw width on the painter, unless it is on already.
    void applyPen(QPainter& painter, Color color);

    double m_twipsPerPixel;
    QImage m_image;
    QImage m_picture;
    Color m_backColor = Color::system(Color::ActiveCaptionText);
    Color m_foreColor = Color::system(Color::MenuText);
    Color m_fillColor = Color::rgb(0, 0, 0);
    int m_fillStyle = Transparent;
    int m_drawWidth = 1;

    ScaleMode m_mode = ScaleMode::Pixels;
    QPointF m_origin;                  // user-scale point at pixel (0, 0)
    QPointF m_unitsPerPixel{1.0, 1.0}; // of the user scale

    QPainter m_painter;
    QPen m_pen;
    bool m_penApplied = false;
    quint32 m_penColor = 0;
    int m_penWidth = 0;
    QRect m_dirty;
};

} // namespace engine
