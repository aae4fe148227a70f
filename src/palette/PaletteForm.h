#pragma once

#include "palette/ColorBox.h"
#include "palette/ComponentSlider.h"
#include "palette/PaletteState.h"
#include "palette/Swatch.h"
#include "toolwindow/ToolWindow.h"

#include <array>

class QFrame;
class QLabel;

namespace engine {
struct DrawState;
}

namespace palette {

// The palette panel: the main and sub colour boxes, whose background colours are
// the colours the brushes draw with, sixteen swatches and the red, green and blue
// sliders. Creating it runs its Load: it ends any stroke under way (Drawing) and
// starts from the system colours and zero components; ColorTarget is kept.
// Tab goes through the swatches 0 to 15, the two colour boxes and the red, green
// and blue sliders, and from the last on out of the panel.
class PaletteForm : public toolwindow::ToolWindow {
    Q_OBJECT
  public:
    PaletteForm(PaletteState& palette, engine::DrawState& drawing, QWidget* parent = nullptr);

    QFrame* Frame1;
    ColorBox* MainColor;
    ColorBox* SubColor;
    std::array<Swatch*, 16> PicPalette;
    QLabel* Label1;
    ComponentSlider* VScrollR;
    ComponentSlider* VScrollG;
    ComponentSlider* VScrollB;

    // The colours the brushes draw with, as the colour boxes hold them now: the
    // start's system colour references come back as references.
    engine::Color mainColor() const { return MainColor->color(); }
    engine::Color subColor() const { return SubColor->color(); }

  signals:
    // A right-button press on MainColor or SubColor at `screenPos` (global), or
    // its keys (the box's middle then): the receiver pops up the colour's context
    // menu there and returns when it has closed.
    void mainColorMenuRequested(QPoint screenPos);
    void subColorMenuRequested(QPoint screenPos);

  protected:
    // Fixes the window's size around the laid-out client area; a caption wider
    // than the window is cut, as the window system cuts any title.
    void fitFrame() override;

  private:
    void Load();
    void pressSwatch(int index, int button);
    void PaintTargetColor();

    PaletteState& m_palette;
    engine::DrawState& m_drawing;
};

} // namespace palette
