#include "engine/CircleBrush.h"

#include "engine/BrushParam.h"

namespace engine {

void CircleBrush::press(BrushContext& context, float, float) const {
    context.state.SizeA = context.host.fieldText(Field::F2R1);
    context.state.SizeB = context.host.fieldText(Field::F2R2);
    context.surface.setForeColor(context.host.mainColor());
    context.surface.setFillColor(context.host.subColor());
}

void CircleBrush::move(BrushContext& context, float x, float y) const {
    const auto sizeA = toBrushParam(context.state.SizeA);
    const auto sizeB = toBrushParam(context.state.SizeB);
    if (!context.usable(RndSlot::CircleRadius, sizeA, sizeB))
        return; // a radius field in use that is no 16-bit number: no circle for this move
    const std::int16_t radius = context.rnd(RndSlot::CircleRadius, sizeA, sizeB);
    context.surface.circle(QPointF(x, y), float(radius));
}

} // namespace engine
