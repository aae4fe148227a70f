#pragma once

#include "engine/Color.h"
#include "engine/DrawState.h"
#include "engine/DrawingSurface.h"
#include "engine/Field.h"
#include "engine/Randomizer.h"

#include <QPoint>
#include <QString>
#include <optional>

namespace engine {

// What the stroke cycle and the brushes need of the rest of the program. Each is
// asked at the moment it is needed: reading a field or a colour of a closed panel
// brings that panel back with its initial values.
class StrokeHost {
  public:
    virtual ~StrokeHost() = default;
    virtual QString fieldText(Field field) = 0;
    virtual void setFieldText(Field field, const QString& text) = 0;
    virtual bool isTicked(Field field) = 0;
    virtual Color mainColor() = 0;
    virtual Color subColor() = 0;
    // Pops up the canvas context menu at `screenPos`, the global position of the
    // press that asks for it; returns when it has closed.
    virtual void showCanvasMenu(QPoint screenPos) = 0;
    virtual void undoSnapshot() = 0;
};

// Everything one brush step works on.
struct BrushContext {
    DrawState& state;
    DrawingSurface& surface;
    StrokeHost& host;
    RandomSource& random;

    // Whether FuncRnd slot `slot` can give a figure parameter from these bounds,
    // nullopt where a field held no 16-bit number: the first bound must be a
    // number, the second only while the slot is random, for a fixed slot never
    // reads it.
    bool usable(int slot, std::optional<std::int16_t> a, std::optional<std::int16_t> b) const {
        return a && (state.RndFlag[size_t(slot)] == 0 || b);
    }
    // FuncRnd of usable bounds.
    std::int16_t rnd(int slot, std::optional<std::int16_t> a, std::optional<std::int16_t> b) const {
        return FuncRnd(state, random, slot, *a, b.value_or(*a));
    }
};

// A brush is a press step, which captures its settings, and a move step, which
// draws one whole figure. Positions are single-precision, in surface units.
class Brush {
  public:
    virtual ~Brush() = default;
    virtual void press(BrushContext& context, float x, float y) const = 0;
    virtual void move(BrushContext& /*context*/, float /*x*/, float /*y*/) const {}
    // Whether the stroke cycle sets the anchor to the press point after press().
    virtual bool setsAnchor() const { return true; }
};

// The brush of BrushType `type`; nullptr for a type without one.
const Brush* brushOf(BrushKind type);

} // namespace engine
