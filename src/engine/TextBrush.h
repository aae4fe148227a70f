#pragma once

#include "engine/Brush.h"

namespace engine {

// Brush 5: at the press, writes the text of Text17 at the pointer in the font of
// Combo4, Text18 points large and tilted Text19 degrees, in the main colour;
// with Check3 ticked one character under the other. Bold and italic come from
// the surface's font. The font it creates is kept in TextFont and selected into
// the surface until the stroke cycle deletes it at the release. Moves draw nothing.
//
// A font name the surface cannot use, a size that is no number and a tilt beyond
// -3276..3276 put "使用不可フォント" in Combo4 and retry once with "ＭＳ Ｐゴシック";
// when that fails too, or the tilt text is no 16-bit number, nothing is written.
class TextBrush final : public Brush {
  public:
    void press(BrushContext& context, float x, float y) const override;
    bool setsAnchor() const override { return false; }
};

} // namespace engine
