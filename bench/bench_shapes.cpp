// Per-figure cost of the circle, polygon and star brushes through the stroke
// cycle, from the everyday figures to the largest N a field accepts, on a small
// and a large canvas at pen widths 1 and 4.
#include "FieldHost.h"
#include "QtBenchmarkMain.h"
#include "engine/StrokeCycle.h"

#include <QGuiApplication>
#include <QHash>
#include <benchmark/benchmark.h>

namespace {

using engine::Field;

// A square canvas in twips (15 a pixel) with one stroke pressed at its centre;
// every iteration is one move there, so every figure starts at the centre.
class Stamp {
  public:
    Stamp(int side, engine::BrushKind brush, int penWidth, QHash<Field, QString> fields)
        : m_centre(side * 15.0f / 2) {
        m_host.fields = std::move(fields);
        m_state.BrushType = brush;
        m_state.PenWidth = quint8(penWidth);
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

  private:
    float m_centre;
    engine::DrawState m_state;
    FieldHost m_host;
    engine::ClockSeededRandom m_random{1};
    engine::DrawingSurface m_surface{15.0};
    engine::StrokeCycle m_strokes{m_state, m_random, m_host};
};

void run(benchmark::State& st, engine::BrushKind brush, QHash<Field, QString> fields) {
    Stamp stamp(int(st.range(0)), brush, int(st.range(1)), std::move(fields));
    for (auto _ : st)
        stamp.move();
}

// Radius 500 twips, 33 pixels: the circle brush's default. range(2) is the fill style.
void BM_Circle(benchmark::State& st) {
    Stamp stamp(int(st.range(0)), engine::BrushKind::Circle, int(st.range(1)),
                {{Field::F2R1, "500"}, {Field::F2R2, "0"}});
    stamp.surface().setFillStyle(int(st.range(2)));
    for (auto _ : st)
        stamp.move();
}

void BM_Pentagon(benchmark::State& st) {
    run(st, engine::BrushKind::Polygon,
        {{Field::F3N, "5"},
         {Field::F3L1, "500"},
         {Field::F3L2, "0"},
         {Field::F3A1, "0"},
         {Field::F3A2, "0"}});
}

// The largest N: a polygon far larger than any canvas, most of it off the surface.
void BM_Polygon32767(benchmark::State& st) {
    run(st, engine::BrushKind::Polygon,
        {{Field::F3N, "32767"},
         {Field::F3L1, "500"},
         {Field::F3L2, "0"},
         {Field::F3A1, "0"},
         {Field::F3A2, "0"}});
}

// {32767/16383}: 32767 edges of 33 pixels, all of them on the canvas.
void BM_Star32767(benchmark::State& st) {
    run(st, engine::BrushKind::Star,
        {{Field::F4N, "32767"},
         {Field::F4L1, "500"},
         {Field::F4L2, "0"},
         {Field::F4A1, "0"},
         {Field::F4A2, "0"},
         {Field::CmbF4S, "16383"}});
}

// A figure whose N gives no edges: the move must cost next to nothing (the
// budget is well under 500 ms, whatever the text).
void BM_UnusableSides(benchmark::State& st) {
    run(st, engine::BrushKind::Polygon,
        {{Field::F3N, "1e9"},
         {Field::F3L1, "500"},
         {Field::F3L2, "0"},
         {Field::F3A1, "0"},
         {Field::F3A2, "0"}});
}

void sizesAndWidths(benchmark::internal::Benchmark* b) {
    b->ArgNames({"side", "pen"});
    for (int side : {667, 4000})
        for (int pen : {1, 4})
            b->Args({side, pen});
}

void circleCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"side", "pen", "fill"});
    for (int side : {667, 4000})
        for (int fill : {0, 4, 7}) // solid, one hatch, the densest hatch
            b->Args({side, 1, fill});
    b->Args({667, 4, 0});
}

} // namespace

BENCHMARK(BM_Circle)->Apply(circleCases);
BENCHMARK(BM_Pentagon)->Apply(sizesAndWidths);
BENCHMARK(BM_Polygon32767)->Apply(sizesAndWidths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Star32767)->Apply(sizesAndWidths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnusableSides)->Apply(sizesAndWidths);

int main(int argc, char** argv) {
    return runBenchmarksInQt<QGuiApplication>(argc, argv);
}
