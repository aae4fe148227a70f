// Per-figure cost of the line and fan brushes along a mouse-like walk, each beside
// QPainter drawing the same lines (the same stroke cycle works them out), and the
// undo snapshot against a plain memcpy of the same image.
#include "FieldHost.h"
#include "QtBenchmarkMain.h"
#include "SideBySide.h"
#include "document/UndoForm.h"
#include "document/UndoHistory.h"
#include "engine/StrokeCycle.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstring>
#include <random>

namespace {

using engine::Field;

// The benchmarks' host with the line brush's initial fields; with `line` set,
// every read of the main colour notes the line the brush is about to draw, in
// device pixels.
class LineHost final : public FieldHost {
  public:
    const engine::DrawState* state = nullptr;
    QLineF* line = nullptr;

    LineHost() {
        fields = {
            {Field::F0L1, "500"}, {Field::F0L2, "100"}, {Field::F0A1, "90"}, {Field::F0A2, "0"}};
        main = engine::Color::system(engine::Color::MenuText);
        sub = engine::Color::rgb(255, 255, 255);
    }
    engine::Color mainColor() override {
        if (line)
            *line = QLineF(state->X1 / 15, state->Y1 / 15, state->X2 / 15, state->Y2 / 15);
        return FieldHost::mainColor();
    }
};

// Random steps of a few pixels, in twips, held within 100 pixels of where the walk
// began: a fan drawn from there has lines of the same kinds of length however
// many moves a run takes.
class Walk {
  public:
    explicit Walk(int side) : m_x(side * 15.0 / 2), m_y(m_x), m_lo(m_x - 1500), m_hi(m_x + 1500) {}
    void step() {
        std::uniform_real_distribution<double> d(-60, 60);
        m_x = std::clamp(m_x + d(m_gen), m_lo, m_hi);
        m_y = std::clamp(m_y + d(m_gen), m_lo, m_hi);
    }
    float x() const { return float(m_x); }
    float y() const { return float(m_y); }

  private:
    double m_x, m_y, m_lo, m_hi;
    std::mt19937 m_gen{42};
};

// One stroke of `brush` along the walk on a square canvas of `side` pixels in
// twips; without a canvas (side 0) the stroke cycle works out every line but the
// surface draws nothing.
struct Stroke {
    engine::DrawState state;
    engine::ClockSeededRandom random{1};
    LineHost host;
    engine::StrokeCycle strokes{state, random, host};
    engine::DrawingSurface surface{15.0};
    Walk walk;

    Stroke(engine::BrushKind brush, int side, int walkSide) : walk(walkSide) {
        state.BrushType = brush;
        state.RndFlag[engine::RndSlot::LineTilt] =
            1; // random tilt, as a patterned stroke would use
        host.state = &state;
        surface.setPixelSize(QSize(side, side));
        surface.setScaleMode(engine::DrawingSurface::ScaleMode::Twips);
        strokes.mouseDown(engine::LeftButton, surface, walk.x(), walk.y());
    }
    void move() {
        walk.step();
        strokes.mouseMove(surface, walk.x(), walk.y());
    }
};

void lineFigure(const char* name, engine::BrushKind brush, int side) {
    const auto engineBody = [=](benchmark::State& st) {
        Stroke stroke(brush, side, side);
        for (auto _ : st) {
            stroke.move();
            benchmark::DoNotOptimize(stroke.surface.takeDirty());
        }
    };
    const auto qpainterBody = [=](bool cosmetic) {
        return [=](benchmark::State& st) {
            Stroke stroke(brush, 0, side);
            QLineF line;
            stroke.host.line = &line;
            QImage image(side, side, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setPen(QPen(Qt::black, cosmetic ? 0 : 1));
            for (auto _ : st) {
                stroke.move();
                painter.drawLine(line);
            }
        };
    };
    bench::sideBySide(std::string(name) + " side:" + std::to_string(side), engineBody,
                      {{"line", qpainterBody(false)}, {"cosmetic line", qpainterBody(true)}},
                      benchmark::kNanosecond);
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

BENCHMARK(BM_UndoSnapshot)->Arg(667)->Arg(4000);
BENCHMARK(BM_Memcpy)->Arg(667)->Arg(4000);

int main(int argc, char** argv) {
    for (int side : {667, 4000}) {
        lineFigure("line stamp", engine::BrushKind::Line, side);
        lineFigure("fan stamp", engine::BrushKind::Fan, side);
    }
    return runBenchmarksInQt<QApplication>(argc, argv, nullptr, &bench::sideBySideReporter());
}
