#pragma once

// A fixture for the circle, polygon and star brushes: a white surface, a stroke
// cycle on it and a host that records the edges the polygon brushes hand over.

#include "RecordingHost.h"
#include "engine/StrokeCycle.h"

#include <QImage>
#include <QLineF>
#include <vector>

// A RecordingHost that notes, at every read of the main colour, the segment
// (X1, Y1)-(X2, Y2) of the drawing state: the polygon brushes read the colour of
// an edge just before they draw that segment, so these are the figure's edges as
// drawn. It can also hand out a scripted colour per read.
class EdgeRecordingHost : public RecordingHost {
  public:
    const engine::DrawState* state = nullptr;
    std::vector<QLineF> edges;
    std::vector<engine::Color> colourPerRead; // then `main` once used up
    size_t mainReads = 0;

    engine::Color mainColor() override {
        RecordingHost::mainColor();
        if (state)
            edges.emplace_back(state->X1, state->Y1, state->X2, state->Y2);
        const size_t read = mainReads++;
        return read < colourPerRead.size() ? colourPerRead[read] : main;
    }
};

// A 200 x 200 pixel surface on white, in twips (15 a pixel) unless told otherwise,
// with random numbers from a script.
struct ShapeFixture {
    engine::DrawState state;
    EdgeRecordingHost host;
    ScriptedRandom random;
    engine::DrawingSurface surface{15.0};
    engine::StrokeCycle strokes{state, random, host};

    static constexpr QRgb White = 0xffffffff;

    explicit ShapeFixture(engine::BrushKind brush, engine::DrawingSurface::ScaleMode mode =
                                                       engine::DrawingSurface::ScaleMode::Twips) {
        surface.setPixelSize(QSize(200, 200));
        surface.setBackColor(engine::Color::rgb(255, 255, 255));
        surface.setScaleMode(mode);
        state.BrushType = brush;
        host.state = &state;
    }
    void press(float x, float y) { strokes.mouseDown(engine::LeftButton, surface, x, y); }
    void move(float x, float y) { strokes.mouseMove(surface, x, y); }
    void release() { strokes.mouseUp(engine::LeftButton); }
    // A press, one move at the same point and the release: one figure there.
    void stamp(float x, float y) {
        press(x, y);
        move(x, y);
        release();
    }
    QImage image() { return surface.image(); }
};
