// Per-figure cost of the circle, polygon and star brushes through the stroke
// cycle, from the everyday figures to the largest N a field accepts, on a small
// and a large canvas and at several pen widths; each beside QPainter and Cairo
// drawing the same figure and beside the figure's floor. Then the star at every
// pen width against its one-pixel pen, and a move whose N gives no figure.
#include "Interleaved.h"
#include "PeerCanvas.h"
#include "PixelFloor.h"
#include "VertexHost.h"
#include "engine/StrokeCycle.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainterPath>
#include <memory>
#include <vector>

namespace {

using bench::Contest;
using bench::Role;
using bench::Side;
using engine::BrushKind;
using engine::Field;
using Fields = QHash<Field, QString>;

constexpr float TwipsPerPixel = 15.0f;

// A figure: the brush, its fields, the pen and the circle's fill style.
struct Figure {
    BrushKind brush;
    Fields fields;
    int pen = 1;
    int fill = engine::DrawingSurface::Solid;
};

// A square canvas in twips with one stroke pressed at its centre; every move is at
// the centre too, so every move draws the same figure. A canvas not `drawn` on has
// no pixels: the stroke cycle still works out every figure, but the surface draws
// nothing.
class Stamp {
  public:
    Stamp(int side, const Figure& figure, bool drawn = true) : m_centre(side * TwipsPerPixel / 2) {
        m_host.fields = figure.fields;
        m_state.BrushType = figure.brush;
        m_state.PenWidth = std::uint8_t(figure.pen);
        m_surface.setPixelSize(drawn ? QSize(side, side) : QSize());
        m_surface.setBackColor(engine::Color::rgb(255, 255, 255));
        m_surface.setScaleMode(engine::DrawingSurface::ScaleMode::Twips);
        m_surface.setFillStyle(figure.fill);
        m_strokes.mouseDown(engine::LeftButton, m_surface, m_centre, m_centre);
    }
    void move() {
        m_strokes.mouseMove(m_surface, m_centre, m_centre);
        bench::keep(m_surface.takeDirty());
    }
    QImage image() { return m_surface.image(); }
    bench::VertexHost& host() { return m_host; }
    QPointF centrePixels() const { return m_surface.toPixels(QPointF(m_centre, m_centre)); }
    double radiusPixels(double twips) const { return m_surface.xToPixels(twips); }

  private:
    float m_centre;
    engine::DrawState m_state;
    engine::ClockSeededRandom m_random{1};
    engine::DrawingSurface m_surface{TwipsPerPixel};
    bench::VertexHost m_host{m_state, m_surface};
    engine::StrokeCycle m_strokes{m_state, m_random, m_host};
};

// The colours FieldHost hands out.
const QColor Ink = FieldHost().main.resolve();
const QColor Fill = FieldHost().sub.resolve();

// The figure's floor: the stroke cycle working it out on a canvas it does not
// draw on, then the engine's pixels of it written from a list.
bench::Other floorOf(int side, const Figure& figure, const QImage& picture) {
    auto stamp = std::make_shared<Stamp>(side, figure, false);
    return {"floor", Role::Floor, bench::pixelFloor(picture, 1, [stamp] { stamp->move(); })};
}

Side engineSide(int side, const Figure& figure) {
    auto stamp = std::make_shared<Stamp>(side, figure);
    return {"stroke cycle", bench::repeated([stamp] { stamp->move(); }), [=] {
                Stamp fresh(side, figure);
                fresh.move();
                return fresh.image();
            }};
}

// A peer's side: its canvas, `Canvas`, of the canvas's size; per figure the
// stroke cycle works out the vertices on a canvas it does not draw on, they are
// snapped to the device points the surface's lines run between, and `draw`
// draws them.
template <class Canvas, class Draw>
Side vertexPeer(const char* form, int side, const Figure& figure, bool path, Draw draw) {
    struct Peer {
        Stamp stamp;
        Canvas canvas;
        std::vector<QPointF> points;
        Peer(int side, const Figure& figure, bool path)
            : stamp(side, figure, false), canvas(QSize(side, side)) {
            stamp.host().noteInto(&points, path);
        }
        void once(const Draw& draw, int pen) {
            points.clear();
            stamp.move();
            for (QPointF& p : points)
                p = bench::snapped(p, pen);
            if (!points.empty())
                draw(canvas, points);
        }
    };
    auto peer = std::make_shared<Peer>(side, figure, path);
    const int pen = figure.pen;
    return {form, bench::repeated([=] { peer->once(draw, pen); }), [=] {
                Peer fresh(side, figure, path);
                fresh.once(draw, pen);
                return fresh.canvas.picture();
            }};
}

// QPainter's pen for a figure: a width of 1 as a cosmetic pen, which QPainter
// draws fastest, with the same pixels.
QPen painterPen(int pen) {
    return QPen(Ink, pen == 1 ? 0 : pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Cairo's pen for a figure, in the ink.
void setCairoPen(bench::CairoCanvas& canvas, int pen) {
    cairo_set_line_width(canvas.cr, pen);
    cairo_set_line_cap(canvas.cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(canvas.cr, CAIRO_LINE_JOIN_ROUND);
    canvas.setSource(Ink);
}

Contest polygonContest(int side, const Figure& figure, bool crossing) {
    using Points = std::vector<QPointF>;
    Side engine = engineSide(side, figure);
    const QImage picture = engine.picture();
    const int pen = figure.pen;
    const auto polyline = [pen](bench::PainterCanvas& canvas, const Points& points) {
        canvas.painter.setPen(painterPen(pen));
        canvas.painter.drawPolyline(points.data(), int(points.size()));
    };
    const auto lines = [pen](bench::PainterCanvas& canvas, const Points& points) {
        canvas.painter.setPen(painterPen(pen));
        canvas.painter.drawLines(points.data(), int(points.size() / 2));
    };
    const auto cairoPath = [pen](bench::CairoCanvas& canvas, const Points& points) {
        setCairoPen(canvas, pen);
        cairo_move_to(canvas.cr, points[0].x(), points[0].y());
        for (size_t i = 1; i < points.size(); ++i)
            cairo_line_to(canvas.cr, points[i].x(), points[i].y());
        cairo_stroke(canvas.cr);
    };
    const auto cairoLines = [pen](bench::CairoCanvas& canvas, const Points& points) {
        setCairoPen(canvas, pen);
        for (size_t i = 0; i + 1 < points.size(); i += 2) {
            cairo_move_to(canvas.cr, points[i].x(), points[i].y());
            cairo_line_to(canvas.cr, points[i + 1].x(), points[i + 1].y());
            cairo_stroke(canvas.cr);
        }
    };
    Contest contest{std::move(engine), {}};
    const auto add = [&](const char* who, Side side) {
        contest.others.push_back({who, Role::Peer, std::move(side)});
    };
    add("QPainter", vertexPeer<bench::PainterCanvas>("drawPolyline", side, figure, true, polyline));
    add("QPainter", vertexPeer<bench::PainterCanvas>("drawLines", side, figure, false, lines));
    // Cairo's stroker takes seconds for one path of the star's 32767 crossing
    // edges (7 s at pen 1); its separate lines take milliseconds.
    if (!crossing)
        add("Cairo",
            vertexPeer<bench::CairoCanvas>("one path stroked", side, figure, true, cairoPath));
    add("Cairo",
        vertexPeer<bench::CairoCanvas>("each line stroked", side, figure, false, cairoLines));
    contest.others.push_back(floorOf(side, figure, picture));
    return contest;
}

// The hatch of a fill style as QPainter's pattern brush draws it: an 8 x 8 tile
// from the image's top left, the fill colour on clear pixels, for Cairo to repeat.
QImage hatchTile(Qt::BrushStyle style) {
    QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter(&tile).fillRect(tile.rect(), QBrush(Fill, style));
    return tile;
}

Qt::BrushStyle brushStyleOf(int fill) {
    static const Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                            Qt::VerPattern,   Qt::FDiagPattern,    Qt::BDiagPattern,
                                            Qt::CrossPattern, Qt::DiagCrossPattern};
    return styles[fill];
}

// QPainter's brush for a fill style. Its pattern brushes start their 8 x 8 tile
// four pixels off the brush origin: an origin four pixels and the half-pixel
// move back starts it at the image's top left, where the surface's hatches start.
void setPainterFill(QPainter& painter, int fill) {
    painter.setBrush(QBrush(Fill, brushStyleOf(fill)));
    painter.setBrushOrigin(-4.5, -4.5);
}

// QPainter's ellipse with the same pen and fill.
struct PainterEllipse {
    bench::PainterCanvas canvas;
    QPointF centre;
    double radius;
    PainterEllipse(int side, const Figure& figure, QPointF centre, double radius)
        : canvas(QSize(side, side)), centre(centre), radius(radius) {
        canvas.painter.setPen(QPen(Ink, figure.pen == 1 ? 0 : figure.pen));
        setPainterFill(canvas.painter, figure.fill);
    }
    void once() { canvas.painter.drawEllipse(centre, radius, radius); }
};

// QPainter filling the surface's two parts of a circle: the disc inside the pen
// with the fill, the ring the pen covers with the ink. At pen 1 this is the ring
// of the surface's one-pixel pen, which QPainter's cosmetic pen does not draw.
struct PainterRing {
    bench::PainterCanvas canvas;
    QPointF centre;
    double inner, outer;
    PainterRing(int side, const Figure& figure, QPointF centre, double radius)
        : canvas(QSize(side, side)), centre(centre), inner(radius - figure.pen / 2.0),
          outer(radius + figure.pen / 2.0) {
        canvas.painter.setPen(Qt::NoPen);
        setPainterFill(canvas.painter, figure.fill);
    }
    void once() {
        QPainter& painter = canvas.painter;
        QPainterPath ring;
        ring.addEllipse(centre, outer, outer);
        ring.addEllipse(centre, inner, inner);
        painter.drawEllipse(centre, inner, inner);
        painter.fillPath(ring, Ink);
    }
};

// Cairo's arc, filled (with the tile repeated from the image's top left for a
// hatch), then stroked with the pen.
struct CairoCircle {
    bench::CairoCanvas canvas;
    QPointF centre;
    double radius;
    int pen;
    QImage tile;
    cairo_surface_t* tileSurface = nullptr;
    cairo_pattern_t* fill = nullptr;
    CairoCircle(int side, const Figure& figure, QPointF centre, double radius)
        : canvas(QSize(side, side)), centre(centre), radius(radius), pen(figure.pen) {
        const Qt::BrushStyle style = brushStyleOf(figure.fill);
        if (style == Qt::SolidPattern) {
            fill = cairo_pattern_create_rgb(Fill.redF(), Fill.greenF(), Fill.blueF());
        } else if (style != Qt::NoBrush) {
            tile = hatchTile(style);
            tileSurface = cairo_image_surface_create_for_data(tile.bits(), CAIRO_FORMAT_ARGB32, 8,
                                                              8, int(tile.bytesPerLine()));
            fill = cairo_pattern_create_for_surface(tileSurface);
            cairo_pattern_set_extend(fill, CAIRO_EXTEND_REPEAT);
            cairo_pattern_set_filter(fill, CAIRO_FILTER_NEAREST);
            cairo_matrix_t fromCanvas; // the canvas is moved by half a pixel
            cairo_matrix_init_translate(&fromCanvas, 0.5, 0.5);
            cairo_pattern_set_matrix(fill, &fromCanvas);
        }
    }
    ~CairoCircle() {
        if (fill)
            cairo_pattern_destroy(fill);
        if (tileSurface)
            cairo_surface_destroy(tileSurface);
    }
    CairoCircle(const CairoCircle&) = delete;
    CairoCircle& operator=(const CairoCircle&) = delete;
    void once() {
        cairo_t* cr = canvas.cr;
        cairo_new_path(cr);
        cairo_arc(cr, centre.x(), centre.y(), radius, 0, 2 * M_PI);
        if (fill) {
            cairo_set_source(cr, fill);
            cairo_fill_preserve(cr);
        }
        setCairoPen(canvas, pen);
        cairo_stroke(cr);
    }
};

// A peer drawing the circle of a stamp move, `Circle` on a canvas of its own.
template <class Circle> Side circlePeer(const char* form, int side, const Figure& figure) {
    const Stamp probe(side, figure);
    const QPointF centre = probe.centrePixels();
    const double radius = probe.radiusPixels(figure.fields.value(Field::F2R1).toDouble());
    auto circle = std::make_shared<Circle>(side, figure, centre, radius);
    return {form, bench::repeated([circle] { circle->once(); }), [=] {
                Circle fresh(side, figure, centre, radius);
                fresh.once();
                return fresh.canvas.picture();
            }};
}

Contest circleContest(int side, const Figure& figure) {
    Side engine = engineSide(side, figure);
    const QImage picture = engine.picture();
    return {
        std::move(engine),
        {{"QPainter", Role::Peer, circlePeer<PainterEllipse>("drawEllipse", side, figure)},
         {"QPainter", Role::Peer, circlePeer<PainterRing>("disc and ring filled", side, figure)},
         {"Cairo", Role::Peer, circlePeer<CairoCircle>("arc filled and stroked", side, figure)},
         floorOf(side, figure, picture)}};
}

Fields polygonFields(const QString& sides) {
    return {{Field::F3N, sides},
            {Field::F3L1, "500"},
            {Field::F3L2, "0"},
            {Field::F3A1, "0"},
            {Field::F3A2, "0"}};
}

Fields starFields(const QString& sides, const QString& step) {
    return {{Field::F4N, sides}, {Field::F4L1, "500"}, {Field::F4L2, "0"},
            {Field::F4A1, "0"},  {Field::F4A2, "0"},   {Field::CmbF4S, step}};
}

std::string figureName(const char* figure, int side, int pen) {
    return std::string(figure) + " side:" + std::to_string(side) + " pen:" + std::to_string(pen);
}

void figures(bench::Interleaved& runner) {
    runner.table("Figures, one stamp move each, beside QPainter, Cairo and the figure's floor",
                 "engine");
    // Radius 500 twips, 33 pixels: the circle brush's default.
    const Fields circle{{Field::F2R1, "500"}, {Field::F2R2, "0"}};
    const auto circleRow = [&](int side, int pen, int fill) {
        const Figure figure{BrushKind::Circle, circle, pen, fill};
        runner.row(figureName("circle r33", side, pen) + " fill:" + std::to_string(fill),
                   [=] { return circleContest(side, figure); });
    };
    for (int side : {667, 4000})
        for (int fill : {0, 4, 7}) // solid, one hatch, the densest hatch
            circleRow(side, 1, fill);
    circleRow(667, 4, 0);
    for (int side : {667, 4000})
        for (int pen : {1, 4}) {
            const auto polygonRow = [&](const char* name, Figure figure, bool crossing) {
                figure.pen = pen;
                runner.row(figureName(name, side, pen),
                           [=] { return polygonContest(side, figure, crossing); });
            };
            polygonRow("pentagon", {BrushKind::Polygon, polygonFields("5")}, false);
            // The largest N: a polygon far larger than any canvas, most of it off the surface.
            polygonRow("polygon N:32767", {BrushKind::Polygon, polygonFields("32767")}, false);
            // {32767/16383}: 32767 edges of 33 pixels, all of them on the canvas.
            polygonRow("star {32767/16383}", {BrushKind::Star, starFields("32767", "16383")}, true);
        }
}

// The star's 32767 edges at every pen width from 2 to 32 against the one-pixel
// pen: the cost of the wide line against the thin line of the same edges.
void penSweep(bench::Interleaved& runner) {
    runner.table("Pen sweep: star {32767/16383} side:667, each width against the one-pixel pen",
                 "engine");
    const Figure thin{BrushKind::Star, starFields("32767", "16383"), 1};
    for (int pen = 2; pen <= 32; ++pen) {
        Figure wide = thin;
        wide.pen = pen;
        runner.row("star pen:" + std::to_string(pen), [=] {
            Side one = engineSide(667, thin);
            one.form = "pen:1";
            one.picture = {};
            Side subject = engineSide(667, wide);
            subject.picture = {};
            return Contest{std::move(subject), {{"engine", Role::Peer, std::move(one)}}};
        });
    }
}

// A figure whose N gives no edges: the move must cost next to nothing (the
// budget is well under 500 ms, whatever the text).
void unusableSides(bench::Interleaved& runner) {
    runner.table("A polygon whose N gives no figure (N = 1e9)", "engine");
    for (const auto& [side, pen] : {std::pair{667, 1}, std::pair{4000, 4}})
        runner.row(figureName("polygon N:1e9", side, pen), [side, pen] {
            Side subject = engineSide(side, {BrushKind::Polygon, polygonFields("1e9"), pen});
            subject.picture = {};
            return Contest{std::move(subject), {}};
        });
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::Interleaved runner(argc, argv);
    figures(runner);
    penSweep(runner);
    unusableSides(runner);
    return 0;
}
