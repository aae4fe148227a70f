#pragma once

#include "engine/FontLayer.h"

#include <QString>
#include <array>
#include <optional>

namespace engine {

// The shared drawing state: settings the panels write, the stroke flag, the
// stroke's anchor and far end, and the parameters a press captures for the moves
// of its stroke. One instance lives for the whole run; tests start from a fresh one.
struct DrawState {
    // Settings and flags.
    quint8 BrushType = 0;            // 0 line, 1 fan, 2 circle, 3 polygon, 4 star, 5 text
    quint8 PenWidth = 1;             // pixels
    std::array<quint8, 7> RndFlag{}; // per FuncRnd slot: 0 fixed, 1 random
    bool Drawing = false;            // a stroke is under way
    bool OneShot = false;            // polygon brushes: one figure per press

    // Stroke points: x keeps its fraction, y is a whole number.
    double X1 = 0;
    qint32 Y1 = 0;
    double X2 = 0;
    qint32 Y2 = 0;

    // Captured at the press, read by the moves of the same stroke. The texts are
    // converted at every move; a value that failed to convert is nullopt.
    QString SizeA;
    QString SizeB;
    QString AngleA;
    std::optional<qint16> AngleB;
    QString Sides;
    double StepRad = 0;
    std::optional<qint16> StarStep;
    std::optional<qint16> TextTilt;
    FontHandle TextFont = NoFont; // created by a text press, deleted at the next release
};

} // namespace engine
