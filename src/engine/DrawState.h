#pragma once

#include "engine/FontLayer.h"

#include <QString>
#include <array>
#include <optional>

namespace engine {

// The six brushes, numbered as the brush panel's buttons CmdBrushType(0..5).
enum class BrushKind : std::uint8_t { Line, Fan, Circle, Polygon, Star, Text };
inline constexpr int BrushCount = 6;

// The RndFlag slots FuncRnd reads: which value of which brush is fixed or random.
namespace RndSlot {
inline constexpr int LineLength = 0; // the line and fan brushes
inline constexpr int LineTilt = 1;
inline constexpr int CircleRadius = 2;
inline constexpr int PolygonLength = 3;
inline constexpr int PolygonTilt = 4;
inline constexpr int StarLength = 5;
inline constexpr int StarTilt = 6;
inline constexpr int Count = 7;
} // namespace RndSlot

// The shared drawing state: settings the panels write, the stroke flag, the
// stroke's anchor and far end, and the parameters a press captures for the moves
// of its stroke. One instance lives for the whole run; tests start from a fresh one.
struct DrawState {
    // Settings and flags.
    BrushKind BrushType = BrushKind::Line;
    std::uint8_t PenWidth = 1;                          // pixels
    std::array<std::uint8_t, RndSlot::Count> RndFlag{}; // per RndSlot: 0 fixed, 1 random
    bool Drawing = false;                               // a stroke is under way
    bool OneShot = false;                               // polygon brushes: one figure per press

    // Stroke points: x keeps its fraction, y is a whole number.
    double X1 = 0;
    std::int32_t Y1 = 0;
    double X2 = 0;
    std::int32_t Y2 = 0;

    // Captured at the press, read by the moves of the same stroke. The texts are
    // converted at every move; a value that failed to convert is nullopt.
    QString SizeA;
    QString SizeB;
    QString AngleA;
    std::optional<std::int16_t> AngleB;
    QString Sides;
    double StepRad = 0;
    std::optional<std::int16_t> StarStep;
    std::optional<std::int16_t> TextTilt;
    FontHandle TextFont = NoFont; // created by a text press, deleted at the next release
};

} // namespace engine
