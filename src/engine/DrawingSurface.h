#pragma once

#include "engine/Color.h"
#include "engine/FontLayer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <array>
#include <optional>
#include <span>

namespace engine {

// The canvas's drawing surface: a persistent image that takes all drawing and is
// what the canvas shows, the background colour and picture under it, the current
// scale, and the pen, fill and colour settings the figures use.
//
// Coordinates handed in are in the surface's current unit (a user scale, twips or
// pixels), x to the right and y downwards; every conversion to device pixels
// happens here. Lines and circles are written aliased straight into the image's
// pixels. Other drawing keeps one painter open on the image between reads, so a
// run of it costs no painter set-up each; every read of the image ends it first.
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
    double scaleWidth() const; // the surface's width in current units
    QPointF toPixels(QPointF point) const {
        return QPointF((point.x() - m_origin.x()) / m_unitsPerPixel.x(),
                       (point.y() - m_origin.y()) / m_unitsPerPixel.y());
    }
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
    // Lines from each point to the next in `color`: the pixels and the dirty
    // rectangle of line() for each pair in turn, for much less per line.
    void polyline(std::span<const QPointF> points, Color color);
    // A circle around `centre` with a radius in horizontal units: outline in the
    // fore colour and draw width, interior by fill style and colour. A radius of 0
    // or less draws nothing.
    void circle(QPointF centre, double radius);

    // ---- Text ----------------------------------------------------------------
    // The surface's own font: name, size in points, bold, italic. Setting any of
    // them makes printing use it again in place of a font chosen with SelectObject.
    // It starts as the platform's default font. setFontName refuses, keeping the
    // current name, a family that is neither installed nor one of
    // FallbackFontNames; setFontSize refuses sizes outside 0 < points <= 2160.
    // Drawing on the surface is always persistent.
    struct FontInfo {
        QString name;
        int weight = 400; // 400 normal, 700 bold
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
    };
    bool setFontName(const QString& family);
    bool setFontSize(double points);
    void setFontBold(bool bold);
    void setFontItalic(bool italic);
    FontInfo font() const;

    // Top left of the next printed text, in current units.
    QPointF textPosition() const { return m_textPosition; }
    void setTextPosition(QPointF position) { m_textPosition = position; }
    void setTextX(double x) { m_textPosition.setX(x); }
    // Height of `text` in the surface's own font, in current vertical units: one
    // line for each line of the text.
    double textHeight(const QString& text);
    // Prints one line of `text` at the text position, in the fore colour and the
    // selected font, turned counter-clockwise by that font's escapement (900 reads
    // upwards) about the text's top left; then x goes back to 0 and y down one line
    // of that font. An empty text only moves the position.
    void print(const QString& text);
    // The font SelectObject chose for printing, NoFont for the surface's own;
    // exchanging returns the one chosen before.
    FontHandle selectedFont() const { return m_selectedFont; }
    FontHandle exchangeSelectedFont(FontHandle font);
    // ---- End of text --------------------------------------------------------

    // Device rectangle drawn on since the last call, then forgets it.
    QRect takeDirty();
    // Ends the open painter, if any; the next figure opens it again.
    void endPainting();

  private:
    QPainter& painter();
    void repaintBackground();
    void markDirty(const QRect& pixels);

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
    QRect m_dirty;

    // ---- Text ----------------------------------------------------------------
    // The last fonts used, with their metrics; an entry stays valid until the
    // next call. Printing with the kept font, whose glyph engine is already
    // looked up, and its metrics costs far less than with a fresh equal font.
    struct CachedFont {
        QFont font;
        std::optional<QFontMetricsF> metrics;
    };
    const CachedFont& cached(const QFont& font);
    static QFont defaultFont();
    QFont m_ownFont = defaultFont();
    FontHandle m_selectedFont = NoFont;
    QPointF m_textPosition;
    std::array<CachedFont, 2> m_fonts;
    size_t m_nextFontSlot = 0;
    // ---- End of text --------------------------------------------------------
};

} // namespace engine
