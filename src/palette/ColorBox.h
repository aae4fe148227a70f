#pragma once

#include "palette/ColorPatch.h"

namespace palette {

// The colour boxes MainColor and SubColor. On the keyboard the Menu key and
// Shift+F10 are a right-button press, which asks for the box's menu.
class ColorBox : public ColorPatch {
    Q_OBJECT
  public:
    using ColorPatch::ColorPatch;

  protected:
    std::optional<int> buttonForKey(const QKeyEvent& key) const override;
};

} // namespace palette
