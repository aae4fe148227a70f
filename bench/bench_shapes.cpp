// Per-figure cost of the circle, polygon and star brushes through the stroke
// cycle, from the everyday figures to the largest N a field accepts, on a small
// and a large canvas and at several pen widths, each beside QPainter drawing the
// same figure: the same stroke cycle works out the figure's vertices, and QPainter
// draws them in each of its forms.
#include "FieldHost.h"
#include "QtBenchmarkMain.h"
#include "SideBySide.h"
#include "engine/StrokeCycle.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <vector>

namespace {

using engine::Field;
using Fields = QHash<Field, QString>;

using engine::BrushKind;

constexpr float TwipsPerPixel = 15.0f;

// The benchmarks' host that, with `vertices` set, notes at every read of the main
// colour the edge the polygon brushes are about to draw, in device pixels: as its
// start and end, or with `chain`, as the figure's path (first start, then each end).
class VertexHost final : public FieldHost {
  public:
    const engine::DrawState* state = nullptr;
    std::vector<QPointF>* vertices = nullptr;
    bool chain = false;

    engine::Color mainColor() override {
        if (vertices) {
            if (!chain || vertices->empty())
                vertices->emplace_back(state->X1 / TwipsPerPixel, state->Y1 / TwipsPerPixel);
            vertices->emplace_back(state->X2 / TwipsPerPixel, state->Y2 / TwipsPerPixel);
        }
        return FieldHost::mainColor();
    }
};

// A square canvas in twips with one stroke pressed at its centre; every move is at
// the centre too, so every figure starts there. Without a canvas (side 0) the
// stroke cycle still works out every figure but the surface draws nothing.
class Stamp {
  public:
    Stamp(int side, BrushKind brush, int penWidth, Fields fields)
        : m_centre(side * TwipsPerPixel / 2) {
        m_host.fields = std::move(fields);
        m_host.state = &m_state;
        m_state.BrushType = brush;
        m_state.PenWidth = std::uint8_t(penWidth);
        m_surface.setPixelSize(QSize(side, side));
        m_surface.setBackColor(engine::Color::rgb(255, 255, 255));
        m_surface.setScaleMode(engine::DrawingSurface::ScaleMode::Twips);
        m_strokes.mouseDown(engine::LeftButton, m_surface, m_centre, m_centre);
    }
    void move() {
        m_strokes.mouseMove(m_surface, m_centre, m_centre);
        benchmark::DoNotOptimize(m_surface.takeDirty());
    }
    engine::DrawingSurface& surface() { return m_surface; }
    void recordVerticesInto(std::vector<QPointF>* vertices, bool chain) {
        m_host.vertices = vertices;
        m_host.chain = chain;
    }
    QPointF centrePixels() const { return QPointF(m_centre, m_centre) / TwipsPerPixel; }

  private:
    float m_centre;
    engine::DrawState m_state;
    VertexHost m_host;
    engine::ClockSeededRandom m_random{1};
    engine::DrawingSurface m_surface{TwipsPerPixel};
    engine::StrokeCycle m_strokes{m_state, m_random, m_host};
};

// QPainter on a white image of the canvas's size, aliased, as the surface draws.
struct PainterCanvas {
    QImage image;
    QPainter painter;
    PainterCanvas(int side, const QPen& pen, const QBrush& brush = Qt::NoBrush)
        : image(side, side, QImage::Format_RGB32) {
        image.fill(Qt::white);
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(pen);
        painter.setBrush(brush);
    }
};

// The colours FieldHost hands out.
const QColor Ink = FieldHost().main.resolve();
const QColor Fill = FieldHost().sub.resolve();

QPen penOf(int width, bool cosmetic = false) {
    return QPen(Ink, cosmetic ? 0 : width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

std::string figureName(const char* figure, int side, int pen) {
    return std::string(figure) + " side:" + std::to_string(side) + " pen:" + std::to_string(pen);
}

// A polygon-brush figure: the engine, and QPainter drawing the vertices the same
// stroke cycle works out, as one polyline or as separate lines.
void polygonFigure(const char* name, BrushKind brush, const Fields& fields, int side, int pen,
                   benchmark::TimeUnit unit) {
    const auto engineBody = [=](benchmark::State& st) {
        Stamp stamp(side, brush, pen, fields);
        for (auto _ : st)
            stamp.move();
    };
    const auto qpainterBody = [=](bool polyline, bool cosmetic) {
        return [=](benchmark::State& st) {
            Stamp stamp(0, brush, pen, fields);
            std::vector<QPointF> vertices;
            stamp.recordVerticesInto(&vertices, polyline);
            PainterCanvas canvas(side, penOf(pen, cosmetic));
            for (auto _ : st) {
                vertices.clear();
                stamp.move();
                if (polyline)
                    canvas.painter.drawPolyline(vertices.data(), int(vertices.size()));
                else
                    canvas.painter.drawLines(vertices.data(), int(vertices.size() / 2));
            }
        };
    };
    bench::Forms forms{{"polyline", qpainterBody(true, false)},
                       {"lines", qpainterBody(false, false)}};
    if (pen == 1)
        forms.push_back({"cosmetic polyline", qpainterBody(true, true)});
    bench::sideBySide(figureName(name, side, pen), engineBody, forms, unit);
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

// Radius 500 twips, 33 pixels: the circle brush's default.
void circleFigure(int side, int pen, int fill) {
    const Fields fields{{Field::F2R1, "500"}, {Field::F2R2, "0"}};
    const auto engineBody = [=](benchmark::State& st) {
        Stamp stamp(side, BrushKind::Circle, pen, fields);
        stamp.surface().setFillStyle(fill);
        for (auto _ : st)
            stamp.move();
    };
    static const Qt::BrushStyle patterns[] = {
        Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
        Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    const auto qpainterBody = [=](bool cosmetic) {
        return [=](benchmark::State& st) {
            PainterCanvas canvas(side, QPen(Ink, cosmetic ? 0 : pen), QBrush(Fill, patterns[fill]));
            const QPointF centre(side / 2.0, side / 2.0);
            const double radius = 500 / TwipsPerPixel;
            for (auto _ : st)
                canvas.painter.drawEllipse(centre, radius, radius);
        };
    };
    bench::Forms forms{{"ellipse", qpainterBody(false)}};
    if (pen == 1)
        forms.push_back({"cosmetic ellipse", qpainterBody(true)});
    bench::sideBySide(figureName("circle r33", side, pen) + " fill:" + std::to_string(fill),
                      engineBody, forms);
}

void registerFigures() {
    for (int side : {667, 4000})
        for (int fill : {0, 4, 7}) // solid, one hatch, the densest hatch
            circleFigure(side, 1, fill);
    circleFigure(667, 4, 0);
    for (int side : {667, 4000})
        for (int pen : {1, 4}) {
            polygonFigure("pentagon", BrushKind::Polygon, polygonFields("5"), side, pen,
                          benchmark::kMicrosecond);
            // The largest N: a polygon far larger than any canvas, most of it off the surface.
            polygonFigure("polygon N:32767", BrushKind::Polygon, polygonFields("32767"), side, pen,
                          benchmark::kMillisecond);
            // {32767/16383}: 32767 edges of 33 pixels, all of them on the canvas.
            polygonFigure("star {32767/16383}", BrushKind::Star, starFields("32767", "16383"), side,
                          pen, benchmark::kMillisecond);
        }
}

// The star's 32767 edges at every pen width from 1 to 32: the cost of the wide line
// against the one-pixel line of the same edges.
void registerPenSweep() {
    const Fields fields = starFields("32767", "16383");
    for (int pen = 1; pen <= 32; ++pen)
        bench::penSweep("star {32767/16383} side:667", pen, [=](benchmark::State& st) {
            Stamp stamp(667, BrushKind::Star, pen, fields);
            for (auto _ : st)
                stamp.move();
        });
}

// A figure whose N gives no edges: the move must cost next to nothing (the
// budget is well under 500 ms, whatever the text).
void BM_UnusableSides(benchmark::State& st) {
    Stamp stamp(int(st.range(0)), BrushKind::Polygon, int(st.range(1)), polygonFields("1e9"));
    for (auto _ : st)
        stamp.move();
}

} // namespace

BENCHMARK(BM_UnusableSides)->ArgNames({"side", "pen"})->Args({667, 1})->Args({4000, 4});

int main(int argc, char** argv) {
    registerFigures();
    registerPenSweep();
    return runBenchmarksInQt<QGuiApplication>(argc, argv, nullptr, &bench::sideBySideReporter());
}
