#pragma once

#include "palette/ColorPatch.h"

namespace palette {

// One of the sixteen swatches PicPalette(i). On the keyboard Space or Return is
// a left-button press (the main colour) and with Shift a right-button press (the
// sub colour).
class Swatch : public ColorPatch {
    Q_OBJECT
  public:
    using ColorPatch::ColorPatch;

  protected:
    std::optional<int> buttonForKey(const QKeyEvent& key) const override;
};

} // namespace palette
