// Per-line cost of the line and fan brushes along a mouse-like walk, each beside
// QPainter and Cairo drawing the same lines (the same stroke cycle works them out)
// and beside the line's floor; and the undo snapshot beside a plain memcpy of the
// same image.
#include "Interleaved.h"
#include "PeerCanvas.h"
#include "PixelFloor.h"
#include "VertexHost.h"
#include "document/UndoForm.h"
#include "document/UndoHistory.h"
#include "engine/StrokeCycle.h"

#include <QAction>
#include <QApplication>
#include <algorithm>
#include <cstring>
#include <memory>
#include <random>

namespace {

using bench::Contest;
using bench::Role;
using bench::Side;
using engine::Field;

constexpr double TwipsPerPixel = 15.0;
// The moves the pixel check draws: enough for every kind of line the walk takes.
constexpr int CheckedMoves = 64;

// Random steps of a few pixels, in twips, held within 100 pixels of where the walk
// began: a fan drawn from there has lines of the same kinds of length however
// many moves a run takes.
class Walk {
  public:
    explicit Walk(int side)
        : m_x(side * TwipsPerPixel / 2), m_y(m_x), m_lo(m_x - 1500), m_hi(m_x + 1500) {}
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
// twips, with the line brush's initial fields and a random tilt, as a patterned
// stroke would use. A canvas not `drawn` on has no pixels: the stroke cycle still
// works out every line, but the surface draws nothing.
class Stroke {
  public:
    Stroke(engine::BrushKind brush, int side, bool drawn = true,
           std::vector<QPointF>* lines = nullptr)
        : m_walk(side) {
        m_host.fields = {
            {Field::F0L1, "500"}, {Field::F0L2, "100"}, {Field::F0A1, "90"}, {Field::F0A2, "0"}};
        m_host.main = engine::Color::system(engine::Color::MenuText);
        m_host.sub = engine::Color::rgb(255, 255, 255);
        m_host.noteInto(lines, false);
        m_state.BrushType = brush;
        m_state.RndFlag[engine::RndSlot::LineTilt] = 1;
        m_surface.setBackColor(engine::Color::rgb(255, 255, 255));
        m_surface.setPixelSize(drawn ? QSize(side, side) : QSize());
        m_surface.setScaleMode(engine::DrawingSurface::ScaleMode::Twips);
        m_strokes.mouseDown(engine::LeftButton, m_surface, m_walk.x(), m_walk.y());
    }
    void move() {
        m_walk.step();
        m_strokes.mouseMove(m_surface, m_walk.x(), m_walk.y());
        bench::keep(m_surface.takeDirty());
    }
    QImage image() { return m_surface.image(); }
    QColor ink() const { return m_host.main.resolve(); }

  private:
    Walk m_walk;
    engine::DrawState m_state;
    engine::ClockSeededRandom m_random{1};
    engine::DrawingSurface m_surface{TwipsPerPixel};
    bench::VertexHost m_host{m_state, m_surface};
    engine::StrokeCycle m_strokes{m_state, m_random, m_host};
};

// A peer's side: its canvas, `Canvas`, of the canvas's size; per move the stroke
// cycle works out the line on a canvas it does not draw on, its ends are snapped
// to the pixels the surface's line runs between, and `draw` draws it. Its picture,
// as the engine's, is the first CheckedMoves moves of a stroke.
template <class Canvas, class Draw>
Side linePeer(const char* form, engine::BrushKind brush, int side, Draw draw) {
    struct Peer {
        std::vector<QPointF> ends;
        Stroke stroke;
        Canvas canvas;
        Peer(engine::BrushKind brush, int side)
            : stroke(brush, side, false, &ends), canvas(QSize(side, side)) {}
        void once(const Draw& draw) {
            ends.clear();
            stroke.move();
            for (QPointF& p : ends)
                p = bench::snapped(p, 1);
            if (ends.size() == 2)
                draw(canvas, ends[0], ends[1], stroke.ink());
        }
    };
    auto peer = std::make_shared<Peer>(brush, side);
    return {form, bench::repeated([=] { peer->once(draw); }), [=] {
                Peer fresh(brush, side);
                for (int i = 0; i < CheckedMoves; ++i)
                    fresh.once(draw);
                return fresh.canvas.picture();
            }};
}

Contest lineContest(engine::BrushKind brush, int side) {
    auto stroke = std::make_shared<Stroke>(brush, side);
    Side engine{"stroke cycle", bench::repeated([stroke] { stroke->move(); }), [=] {
                    Stroke fresh(brush, side);
                    for (int i = 0; i < CheckedMoves; ++i)
                        fresh.move();
                    return fresh.image();
                }};
    const QImage picture = engine.picture();
    auto figure = std::make_shared<Stroke>(brush, side, false);
    const auto painterLine = [](bench::PainterCanvas& canvas, QPointF a, QPointF b, QColor ink) {
        canvas.painter.setPen(QPen(ink, 0)); // cosmetic: the fastest one-pixel line
        canvas.painter.drawLine(a, b);
    };
    const auto cairoLine = [](bench::CairoCanvas& canvas, QPointF a, QPointF b, QColor ink) {
        cairo_move_to(canvas.cr, a.x(), a.y());
        cairo_line_to(canvas.cr, b.x(), b.y());
        cairo_set_line_width(canvas.cr, 1);
        canvas.setSource(ink);
        cairo_stroke(canvas.cr);
    };
    return {std::move(engine),
            {{"QPainter", Role::Peer,
              linePeer<bench::PainterCanvas>("drawLine", brush, side, painterLine)},
             {"Cairo", Role::Peer,
              linePeer<bench::CairoCanvas>("line stroked", brush, side, cairoLine)},
             {"floor", Role::Floor,
              bench::pixelFloor(picture, CheckedMoves, [figure] { figure->move(); })}}};
}

struct SnapshotHost final : document::UndoHost {
    engine::DrawingSurface surface{TwipsPerPixel};
    document::UndoForm form;
    QAction action;
    engine::DrawingSurface& canvasSurface() override { return surface; }
    void canvasChanged() override {}
    document::UndoForm& undoForm() override { return form; }
    QAction& undoAction() override { return action; }
};

Contest snapshotContest(int side) {
    struct Snapshots {
        SnapshotHost host;
        document::UndoHistory undo{host};
    };
    auto snapshots = std::make_shared<Snapshots>();
    snapshots->host.surface.setPixelSize(QSize(side, side));
    struct Copy {
        std::vector<std::uint8_t> from, to;
    };
    const size_t bytes = size_t(side) * size_t(side) * 4;
    auto copy = std::make_shared<Copy>(
        Copy{std::vector<std::uint8_t>(bytes, 1), std::vector<std::uint8_t>(bytes)});
    return {{"UndoSnapshot", bench::repeated([snapshots] { snapshots->undo.UndoSnapshot(); })},
            {{"floor", Role::Floor, {"memcpy of the image", bench::repeated([copy] {
                                         std::memcpy(copy->to.data(), copy->from.data(),
                                                     copy->from.size());
                                         bench::keep(copy->to.data());
                                     })}}}};
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Interleaved runner(argc, argv);
    runner.table("Lines, one stroke move each, beside QPainter, Cairo and the line's floor",
                 "engine");
    for (int side : {667, 4000}) {
        for (const auto& [name, brush] : {std::pair{"line stamp", engine::BrushKind::Line},
                                          std::pair{"fan stamp", engine::BrushKind::Fan}})
            runner.row(std::string(name) + " side:" + std::to_string(side),
                       [brush, side] { return lineContest(brush, side); });
    }
    runner.table("The undo snapshot beside a copy of the same bytes", "snapshot");
    for (int side : {667, 4000})
        runner.row("undo snapshot side:" + std::to_string(side),
                   [side] { return snapshotContest(side); });
    return 0;
}
