/*
 * Builds an SVG document in one byte array: svgOf writes the root element, replays the figures
 * into an SvgOutput that appends to the same array, and closes the root. Elements stand in the
 * order of the calls, which is also the order a viewer paints them in. Since all methods append to
 * the shared array, an element must be complete before another begins; a hatch pattern is
 * therefore written before the circle that refers to it. Patterns are remembered by style and
 * colour and used again by later circles.
 */
#include "vector/SvgWriter.h"

#include "vector/DeviceGeometry.h"
#include "vector/Hatches.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMap>
#include <QPair>

namespace vector {

namespace {

void appendNumber(QByteArray& out, double value) {
    // At most ten significant digits, no trailing zeros and a point whatever the locale: 12.5
    // stays 12.5, a third becomes 0.3333333333.
    out += QByteArray::number(value, 'g', 10);
}

void appendPoint(QByteArray& out, QPointF p) {
    appendNumber(out, p.x());
    out += ' ';
    appendNumber(out, p.y());
}

QByteArray colourOf(const QColor& colour) {
    // Gives #rrggbb; the alpha of the colour is dropped.
    return colour.name(QColor::HexRgb).toLatin1();
}

// Text as XML character data or attribute value; characters XML cannot hold are
// left out.
QByteArray escaped(const QString& text) {
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // The cast matters where char is signed: the bytes of a multi-byte UTF-8 character are
            // 0x80 and above and would compare as negative, losing all text beyond ASCII. Control
            // bytes below 0x20 are dropped, except tab, line feed and carriage return.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                out += c;
        }
    }
    return out;
}

// The d attribute of a path.
QByteArray pathData(const QPainterPath& path) {
    QByteArray d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // A moveTo after the first closes the subpath before it, so two triangles give M L L Z M L
        // L Z. Anything else is written as a straight line, so the path must hold no curves.
        d += e.isMoveTo() ? (d.isEmpty() ? "M" : "ZM") : "L";
        appendPoint(d, QPointF(e.x, e.y));
    }
    // An empty path gives an empty string rather than a lone Z.
    if (!d.isEmpty())
        d += 'Z';
    return d;
}

class SvgOutput final : public engine::SurfaceOutput {
  public:
    SvgOutput(QByteArray& out, QSize canvas) : m_out(out), m_canvas(canvas) {}

    QRect background(const QColor& colour, const QImage& picture) override {
        m_out += "<rect width=\"" + QByteArray::number(m_canvas.width()) + "\" height=\"" +
                 QByteArray::number(m_canvas.height()) + "\" fill=\"" + colourOf(colour) + "\"/>\n";
        if (picture.isNull())
            return {};
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // Encoded in memory and embedded below as base64, so the document refers to no outside
        // image. The xlink prefix used there is declared on the root element by svgOf.
        picture.save(&buffer, "PNG");
        m_out += "<image width=\"" + QByteArray::number(picture.width()) + "\" height=\"" +
                 QByteArray::number(picture.height()) +
                 "\" image-rendering=\"optimizeSpeed\" preserveAspectRatio=\"none\" "
                 "xlink:href=\"data:image/png;base64,";
        m_out += png.toBase64();
        m_out += "\"/>\n";
        return {};
    }

    QRect line(QPointF from, QPointF to, int width, const QColor& colour) override {
        if (!engine::raster::clipSegment(from, to, reachOf(m_canvas, width)))
            return {};
        // The d attribute is left open here; appendStroke closes it and the element.
        m_out += "<path d=\"M";
        appendPoint(m_out, lineEnd(from, width));
        m_out += 'L';
        appendPoint(m_out, lineEnd(to, width));
        appendStroke(width, colour);
        return {};
    }

    QRect chain(const engine::ChainRun& run, const engine::PixelMapping& mapping, int width,
                const QColor& colour) override {
        // Collected apart from the document, so that a chain wholly out of reach leaves no
        // half-written element behind.
        QByteArray d;
        clippedPolyline(
            run.vertices, [&](QPointF p) { return mapping.toPixels(p); }, reachOf(m_canvas, width),
            [&](QPointF p) {
                d += 'M';
                appendPoint(d, lineEnd(p, width));
            },
            [&](QPointF p) {
                d += 'L';
                appendPoint(d, lineEnd(p, width));
            });
        if (d.isEmpty())
            return {};
        m_out += "<path d=\"" + d;
        appendStroke(width, colour);
        return {};
    }

    QRect circle(QPointF centre, double radius, int width, const QColor& outline,
                 const QColor& fillColour, engine::fill::Style fillStyle) override {
        const QRectF reach = reachOf(m_canvas, width);
        // Wider than the outline's true half width, so the test never drops a circle whose edge
        // still shows.
        const double outer = radius + width;
        if (!isFinite(centre) || !std::isfinite(radius) ||
            !QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer).intersects(reach))
            return {};
        // Must be settled before the circle element is begun: hatch may append a pattern
        // definition to the same output.
        QByteArray fill = "none";
        if (fillStyle == engine::fill::Solid)
            fill = colourOf(fillColour);
        else if (fillStyle != engine::fill::Transparent)
            fill = "url(#" + hatch(fillStyle, fillColour) + ")";
        const QPointF c = pixelCentre(centre);
        m_out += "<circle cx=\"";
        appendNumber(m_out, c.x());
        m_out += "\" cy=\"";
        appendNumber(m_out, c.y());
        m_out += "\" r=\"";
        appendNumber(m_out, radius);
        m_out += "\" fill=\"" + fill + "\" stroke=\"" + colourOf(outline) + "\" stroke-width=\"" +
                 QByteArray::number(width) + "\"/>\n";
        return {};
    }

    QRect text(QPointF topLeft, const QString& text, const QFont& font, int escapement,
               const QColor& colour) override {
        if (text.isEmpty() || !isFinite(topLeft))
            return {};
        const QFontMetricsF metrics(font);
        // pixelSize is -1 for a font set in points, which is then converted at 96 pixels per inch:
        // 9 points give 12 pixels.
        const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
        // The family the raster drew with first, then the one asked for.
        QByteArray families;
        for (QString family : {QFontInfo(font).family(), font.family()}) {
            // A quote or backslash would end or alter the quoted CSS name. The quotes around it
            // are written as entities because the attribute itself stands in double quotes.
            family.remove(u'"').remove(u'\\');
            if (!families.isEmpty())
                families += ", ";
            families += "&quot;" + escaped(family) + "&quot;";
        }
        // Without xml:space, runs of spaces in the text would collapse into one.
        m_out += "<text xml:space=\"preserve\" transform=\"translate(";
        appendPoint(m_out, topLeft);
        m_out += ')';
        // Following the translation, the rotation turns about the text's top left. The unit is a
        // tenth of a degree, counter-clockwise when positive, while SVG turns clockwise: 450 gives
        // rotate(-45).
        if (escapement != 0) {
            m_out += " rotate(";
            appendNumber(m_out, -escapement / 10.0);
            m_out += ')';
        }
        m_out += "\" y=\"";
        // SVG places text by its baseline, one ascent below the top.
        appendNumber(m_out, metrics.ascent());
        m_out += "\" font-family=\"" + families + "\" font-size=\"";
        appendNumber(m_out, pixels);
        m_out += "px\" font-weight=\"" + QByteArray::number(font.weight()) + '"';
        if (font.italic())
            m_out += " font-style=\"italic\"";
        if (font.underline() || font.strikeOut()) {
            m_out += " text-decoration=\"";
            m_out += font.underline() && font.strikeOut() ? "underline line-through"
                     : font.underline()                   ? "underline"
                                                          : "line-through";
            m_out += '"';
        }
        m_out += " fill=\"" + colourOf(colour) + "\">" + escaped(text) + "</text>\n";
        return {};
    }

  private:
    void appendStroke(int width, const QColor& colour) {
        // Starts with the quote that ends the d attribute, so the caller must have written an open
        // path element just before.
        m_out += "\" fill=\"none\" stroke=\"" + colourOf(colour) + "\" stroke-width=\"" +
                 QByteArray::number(width) +
                 "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
    }

    // The id of the pattern of a hatch in a colour, written the first time it
    // is asked for.
    QByteArray hatch(engine::fill::Style style, const QColor& colour) {
        // rgb() ignores alpha, as colourOf does, so colours that differ in alpha alone share a
        // pattern.
        const QPair<int, QRgb> key(style, colour.rgb());
        const auto found = m_hatches.constFind(key);
        if (found != m_hatches.cend())
            return *found;
        // The count before the insertion: hatch0, hatch1 and so on, unique since no entry is ever
        // removed.
        const QByteArray id = "hatch" + QByteArray::number(m_hatches.size());
        m_hatches.insert(key, id);
        // The tile is one 8-pixel period of the hatch, anchored at the canvas's origin rather than
        // at the shape, so the lines of neighbouring circles fall on the same grid.
        m_out += "<defs><pattern id=\"" + id +
                 "\" patternUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"8\" height=\"8\">"
                 "<path d=\"" +
                 pathData(hatchArea(style, QRectF(0, 0, 8, 8))) + "\" fill=\"" + colourOf(colour) +
                 "\"/></pattern></defs>\n";
        return id;
    }

    // Owned by svgOf, which appends the closing tag after the replay.
    QByteArray& m_out;
    QSize m_canvas;
    QMap<QPair<int, QRgb>, QByteArray> m_hatches;
};

} // namespace

QByteArray svgOf(const engine::Figures& figures, QSize canvasPixels) {
    // A negative side is written as 0, as SVG does not allow negative sizes.
    const QByteArray w = QByteArray::number(qMax(0, canvasPixels.width()));
    const QByteArray h = QByteArray::number(qMax(0, canvasPixels.height()));
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                     "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" width=\"" +
                     w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + ' ' + h + "\">\n";
    SvgOutput output(out, canvasPixels);
    figures.replay(output);
    out += "</svg>\n";
    return out;
}

} // namespace vector
