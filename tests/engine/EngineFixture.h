#pragma once

// The engine tests' fixture: a white surface, a stroke cycle on it with the
// brush chosen, random numbers from a script and a host that records.

#include "RecordingHost.h"
#include "engine/StrokeCycle.h"

#include <QImage>

// A 200 x 200 pixel surface on white (other sizes on request), in twips (15 a
// pixel) unless told otherwise.
struct EngineFixture {
    engine::DrawState state;
    RecordingHost host;
    ScriptedRandom random;
    engine::DrawingSurface surface{15.0};
    engine::StrokeCycle strokes{state, random, host};

    explicit EngineFixture(
        engine::BrushKind brush,
        engine::DrawingSurface::ScaleMode mode = engine::DrawingSurface::ScaleMode::Twips,
        QSize pixels = QSize(200, 200)) {
        surface.setPixelSize(pixels);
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
    // How many pixels are not white.
    int ink() { return inkCount(surface.image(), White); }
};
