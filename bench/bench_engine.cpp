// Per-figure cost of the line and fan brushes along a mouse-like walk, and the
// undo snapshot against a plain memcpy of the same image.
#include "FieldHost.h"
#include "QtBenchmarkMain.h"
#include "document/UndoForm.h"
#include "document/UndoHistory.h"
#include "engine/StrokeCycle.h"

#include <QAction>
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstring>
#include <random>

namespace {

using engine::Field;

// Random steps of a few pixels, bouncing off the edges, in twips.
class Walk {
  public:
    explicit Walk(int side) : m_side(side * 15.0), m_x(m_side / 2), m_y(m_side / 2) {}
    void step() {
        std::uniform_real_distribution<double> d(-60, 60);
        m_x = std::clamp(m_x + d(m_gen), 0.0, m_side);
        m_y = std::clamp(m_y + d(m_gen), 0.0, m_side);
    }
    float x() const { return float(m_x); }
    float y() const { return float(m_y); }

  private:
    double m_side, m_x, m_y;
    std::mt19937 m_gen{42};
};

void stamp(benchmark::State& st, engine::BrushKind brush) {
    const int side = int(st.range(0));
    engine::DrawState state;
    state.BrushType = brush;
    state.RndFlag[engine::RndSlot::LineTilt] = 1; // random tilt, as a patterned stroke would use
    engine::ClockSeededRandom random(1);
    FieldHost host;
    host.fields = {
        {Field::F0L1, "500"}, {Field::F0L2, "100"}, {Field::F0A1, "90"}, {Field::F0A2, "0"}};
    host.main = engine::Color::system(engine::Color::MenuText);
    host.sub = engine::Color::rgb(255, 255, 255);
    engine::StrokeCycle strokes(state, random, host);
    engine::DrawingSurface surface(15.0);
    surface.setPixelSize(QSize(side, side));
    surface.setScaleMode(engine::DrawingSurface::ScaleMode::Twips);
    Walk walk(side);
    strokes.mouseDown(engine::LeftButton, surface, walk.x(), walk.y());
    for (auto _ : st) {
        walk.step();
        strokes.mouseMove(surface, walk.x(), walk.y());
        benchmark::DoNotOptimize(surface.takeDirty());
    }
    surface.endPainting();
}

void BM_LineStamp(benchmark::State& st) {
    stamp(st, engine::BrushKind::Line);
}
void BM_FanStamp(benchmark::State& st) {
    stamp(st, engine::BrushKind::Fan);
}

struct SnapshotHost final : document::UndoHost {
    engine::DrawingSurface surface{15.0};
    document::UndoForm form;
    QAction action;
    engine::DrawingSurface& canvasSurface() override { return surface; }
    void canvasChanged() override {}
    document::UndoForm& undoForm() override { return form; }
    QAction& undoAction() override { return action; }
};

void BM_UndoSnapshot(benchmark::State& st) {
    SnapshotHost host;
    host.surface.setPixelSize(QSize(int(st.range(0)), int(st.range(0))));
    document::UndoHistory undo(host);
    for (auto _ : st)
        undo.UndoSnapshot();
}

void BM_Memcpy(benchmark::State& st) {
    const size_t bytes = size_t(st.range(0)) * size_t(st.range(0)) * 4;
    std::vector<uchar> from(bytes, 1), to(bytes);
    for (auto _ : st) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_LineStamp)->Arg(667)->Arg(4000);
BENCHMARK(BM_FanStamp)->Arg(667)->Arg(4000);
BENCHMARK(BM_UndoSnapshot)->Arg(667)->Arg(4000);
BENCHMARK(BM_Memcpy)->Arg(667)->Arg(4000);

int main(int argc, char** argv) {
    return runBenchmarksInQt<QApplication>(argc, argv);
}
