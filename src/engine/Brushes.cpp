// The brush of each BrushType.
#include "engine/Brush.h"
#include "engine/LineBrushes.h"

namespace engine {

const Brush* brushOf(quint8 type) {
    static const LineBrush line;
    static const FanBrush fan;
    switch (type) {
    case 0:
        return &line;
    case 1:
        return &fan;
    default:
        return nullptr;
    }
}

} // namespace engine
