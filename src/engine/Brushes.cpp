// The brush of each BrushType.
#include "engine/Brush.h"
#include "engine/CircleBrush.h"
#include "engine/LineBrushes.h"
#include "engine/PolygonBrushes.h"
#include "engine/TextBrush.h"

namespace engine {

const Brush* brushOf(quint8 type) {
    static const LineBrush line;
    static const FanBrush fan;
    static const CircleBrush circle;
    static const PolygonBrush polygon;
    static const StarBrush star;
    static const TextBrush text;
    switch (type) {
    case 0:
        return &line;
    case 1:
        return &fan;
    case 2:
        return &circle;
    case 3:
        return &polygon;
    case 4:
        return &star;
    case 5:
        return &text;
    default:
        return nullptr;
    }
}

} // namespace engine
