#pragma once

#include "document/UndoForm.h"
#include "document/UndoHistory.h"
#include "engine/DrawingSurface.h"

#include <QAction>

// A white canvas surface in pixels, an undo window and an undo action, as the
// main window provides them, with a real undo history; strokes in `ink`.
struct UndoFixture : document::UndoHost {
    engine::DrawingSurface surface{15.0};
    document::UndoForm form;
    QAction action;
    document::UndoHistory undo{*this};
    engine::Color ink;
    int width; // of the canvas as made, in pixels
    int changes = 0;

    explicit UndoFixture(QSize pixels = QSize(40, 30),
                         engine::Color inkColour = engine::Color::rgb(0, 0, 0))
        : ink(inkColour), width(pixels.width()) {
        surface.setPixelSize(pixels);
        surface.setBackColor(engine::Color::rgb(255, 255, 255));
        surface.setScaleMode(engine::DrawingSurface::ScaleMode::Pixels);
        action.setEnabled(false);
    }
    engine::DrawingSurface& canvasSurface() override { return surface; }
    void canvasChanged() override { ++changes; }
    document::UndoForm& undoForm() override { return form; }
    QAction& undoAction() override { return action; }

    // A stroke: one line in `ink` across row `y`, then the release's snapshot.
    void stroke(int y) {
        surface.line(QPointF(0, y), QPointF(width - 1, y), ink);
        undo.UndoSnapshot();
    }
    bool rowInked(int y) { return surface.image().pixel(width / 2, y) == ink.resolve().rgb(); }
};
