#pragma once

#include "engine/Color.h"
#include "engine/FigureChain.h"
#include "engine/Figures.h"
#include "engine/FillStyle.h"
#include "engine/FontLayer.h"
#include "engine/PixelMapping.h"
#include "engine/SurfaceOutput.h"
#include "engine/raster/RasterOutput.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <array>
#include <optional>
#include <utility>

namespace engine {

// The canvas's drawing surface: a persistent image that takes all drawing and is
// what the canvas shows, the background colour and picture under it, the current
// scale, and the pen, fill and colour settings the figures use.
//
// Coordinates handed in are in the surface's current unit (a user scale, twips or
// pixels), x to the right and y downwards; every conversion to device pixels
// happens here. The drawing goes, as device-space operations, to the surface's
// output, which renders it into the persistent image.
class DrawingSurface {
  public:
    enum class ScaleMode { User = 0, Twips = 1, Pixels = 3 };

    // Fill styles of circles (Solid, Transparent, ...).
    using FillStyle = fill::Style;
    using enum fill::Style;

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
    QPointF toPixels(QPointF point) const { return m_mapping.toPixels(point); }
    QPointF toUnits(QPointF pixels) const { return m_mapping.toUnits(pixels); }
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
    // The edges of `run`, a polygon or star figure's edges of one colour, in
    // `color` with the draw width: the pixels and the dirty rectangle of line()
    // for each edge in turn, for much less per edge.
    void chain(const ChainRun& run, Color color);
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
    // Ends the output's open painter, if any; the next text or picture opens it
    // again.
    void endPainting();

    // The figures the persistent image took since the background was last set:
    // setBackColor and setPicture start them again from the new background, and
    // setPixelSize from the resized image as the background picture.
    const Figures& figures() const { return m_figures; }
    // Puts back figures kept beside an image that is put back (an undo restore).
    void setFigures(Figures figures) { m_figures = std::move(figures); }

    // Hands every drawing operation from now on also to `observer` (nullptr for
    // none), after the persistent image has taken it; what it returns is unused.
    void setObserver(SurfaceOutput* observer) { m_observer = observer; }

  private:
    // Hands one drawing operation, a call on an output, to the raster, the
    // figures and the observer, and marks what the raster drew as dirty.
    template <typename Operation> void draw(Operation&& operation) {
        markDirty(operation(static_cast<SurfaceOutput&>(m_raster)));
        if (m_recordsFigures) [[likely]]
            operation(static_cast<SurfaceOutput&>(m_recorder));
        if (m_observer)
            operation(*m_observer);
    }
    void repaintBackground();
    void markDirty(const QRect& pixels);

    double m_twipsPerPixel;
    QImage m_image; // the persistent image, which m_raster draws into
    QImage m_picture;
    Color m_backColor = Color::system(Color::ActiveCaptionText);
    Color m_foreColor = Color::system(Color::MenuText);
    Color m_fillColor = Color::rgb(0, 0, 0);
    int m_fillStyle = Transparent;
    int m_drawWidth = 1;

    ScaleMode m_mode = ScaleMode::Pixels;
    PixelMapping m_mapping;

    raster::RasterOutput m_raster{m_image};
    Figures m_figures;
    FigureRecorder m_recorder{m_figures};
    // Off only where a benchmark times a move without the figures.
    friend struct FigureRecordingSwitch;
    bool m_recordsFigures = true;
    SurfaceOutput* m_observer = nullptr;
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
