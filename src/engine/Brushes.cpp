// The brush of each BrushType.
#include "engine/Brush.h"
#include "engine/CircleBrush.h"
#include "engine/LineBrushes.h"
#include "engine/PolygonBrushes.h"
#include "engine/TextBrush.h"

namespace engine {

// Function-local statics build each brush once, on the first call, and every caller shares them,
// so the pointer stays valid, must not be deleted and leads to a const object. A BrushKind cast
// from a number above 5 gives nullptr.
const Brush* brushOf(BrushKind type) {
    static const LineBrush line;
    static const FanBrush fan;
    static const CircleBrush circle;
    static const PolygonBrush polygon;
    static const StarBrush star;
    static const TextBrush text;
    switch (type) {
    case BrushKind::Line:
        return &line;
    case BrushKind::Fan:
        return &fan;
    case BrushKind::Circle:
        return &circle;
    case BrushKind::Polygon:
        return &polygon;
    case BrushKind::Star:
        return &star;
    case BrushKind::Text:
        return &text;
    default:
        return nullptr;
    }
}

} // namespace engine
