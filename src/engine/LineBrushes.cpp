/*
 * Draws one segment for each pointer move, with DrawState carrying values from press to move.
 * LineBrush captures the panel's texts at the press, then converts them and picks a length and
 * tilt at each move. FanBrush moves only the far end and leaves X1 and Y1 as it finds them.
 */
#include "engine/LineBrushes.h"

#include "engine/BrushParam.h"
#include "engine/SinglePrecision.h"
#include "engine/Units.h"

#include <cmath>

namespace engine {

void captureSizeAndTilt(BrushContext& context, Field size1, Field size2, Field tilt1, Field tilt2) {
    DrawState& s = context.state;
    s.SizeA = context.host.fieldText(size1);
    s.SizeB = context.host.fieldText(size2);
    s.AngleA = context.host.fieldText(tilt1);
    s.AngleB = toBrushParam(context.host.fieldText(tilt2));
}

void LineBrush::press(BrushContext& context, float, float) const {
    captureSizeAndTilt(context, Field::F0L1, Field::F0L2, Field::F0A1, Field::F0A2);
}

void LineBrush::move(BrushContext& context, float x, float y) const {
    DrawState& s = context.state;
    const auto sizeA = toBrushParam(s.SizeA);
    const auto sizeB = toBrushParam(s.SizeB);
    const auto angleA = toBrushParam(s.AngleA);
    // Both slots are checked before either value is picked, so a refused move makes no rnd call
    // and leaves the end points unchanged.
    if (!context.usable(RndSlot::LineLength, sizeA, sizeB) ||
        !context.usable(RndSlot::LineTilt, angleA, s.AngleB))
        return; // a field in use that is no 16-bit number: no figure for this move
    const std::int16_t length = context.rnd(RndSlot::LineLength, sizeA, sizeB);
    const std::int16_t degrees = context.rnd(RndSlot::LineTilt, angleA, s.AngleB);
    const double radians = singlePrecision(degrees * units::Pi / 180.0);
    // The half is rounded, not the whole: length 5 gives 2.5, then 2, so the segment spans 4
    // units; length 7 gives 4 and spans 8.
    const std::int32_t half = roundHalfEven(length / 2.0);
    const double c = std::cos(radians);
    const double sn = std::sin(radians);
    s.X1 = half * c + x;
    // With y growing downwards, subtracting here makes a positive tilt turn anticlockwise: length
    // 100 at 90 degrees runs from y - 50 to y + 50.
    s.Y1 = roundHalfEven(y - half * sn);
    s.X2 = x - half * c;
    s.Y2 = roundHalfEven(half * sn + y);
    context.surface.line(singlePrecision(s.X1, s.Y1), singlePrecision(s.X2, s.Y2),
                         context.host.mainColor());
}

void FanBrush::press(BrushContext&, float, float) const {}

void FanBrush::move(BrushContext& context, float x, float y) const {
    DrawState& s = context.state;
    s.X2 = x;
    s.Y2 = roundHalfEven(y);
    context.surface.line(singlePrecision(s.X1, s.Y1), singlePrecision(s.X2, s.Y2),
                         context.host.mainColor());
}

} // namespace engine
