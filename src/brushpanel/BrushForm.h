#pragma once

#include "brushpanel/BrushFormHost.h"
#include "brushpanel/BrushPictures.h"
#include "brushpanel/OptionPair.h"
#include "engine/Brush.h"
#include "toolwindow/ToolWindow.h"

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace engine {
struct DrawState;
}

namespace brushpanel {

// The brush panel: six brush buttons, the pen width, and one settings frame per
// brush, of which only the current brush's is visible. The handlers write the
// shared drawing state (BrushType, PenWidth, RndFlag, OneShot) and the canvas
// surface's fill style, scale mode and font style; every other setting stays here
// as field text, which the brushes read at each press. Creating it runs its Load.
class BrushForm : public toolwindow::ToolWindow {
    Q_OBJECT
  public:
    BrushForm(engine::DrawState& state, BrushFormHost& host, QWidget* parent = nullptr);

    // The window's outer height, in twips, for each brush.
    static constexpr std::array<int, BrushCount> OuterHeight = {5000, 2500, 4400, 5700, 6100, 5350};

    QFrame* Frame2;
    std::array<QPushButton*, BrushCount> CmdBrushType;
    QComboBox* CmbPenWidth;
    std::array<QGroupBox*, BrushCount> FrmPen;

    QLineEdit *F0L1, *F0L2, *F0A1, *F0A2;
    QLineEdit *F2R1, *F2R2;
    QComboBox* CmbFillStyle;
    QLineEdit *F3N, *F3L1, *F3L2, *F3A1, *F3A2;
    QLineEdit *F4N, *F4L1, *F4L2, *F4A1, *F4A2;
    QComboBox* CmbF4S;
    QLineEdit *Text17, *Text18, *Text19;
    QComboBox* Combo4;
    QCheckBox *Check1, *Check2, *Check3;

    // Fixed/random arrays: index 0 "固定", 1 "ランダム".
    OptionPair *OptF0L, *OptF0A, *OptF2R, *OptF3L, *OptF3A, *OptF4L, *OptF4A;
    // Continuous/single arrays: index 0 "連続", 1 "単独".
    OptionPair *OptF3C, *OptF4C;

    // The fields as the brushes read and write them.
    QString fieldText(engine::Field field) const;
    void setFieldText(engine::Field field, const QString& text);
    bool isTicked(engine::Field field) const;

  protected:
    void fitFrame() override;
    // Leaves the canvas's fill style solid.
    void Unload() override;

  private:
    void buildTopFrame(QWidget* client);
    // The six frames under the top frame, frame 0 visible.
    void buildSettingsFrames(QWidget* client);
    void buildLineFrame();
    void buildCircleFrame();
    void buildPolygonFrame(engine::BrushKind brush);
    void buildTextFrame();
    // A fixed/random array owning RndFlag `slot`; `second` is enabled only for random.
    OptionPair* fixedOrRandom(const char* name, int slot, QLineEdit* second);
    OptionPair* continuousOrSingle(const char* name);

    void Load();
    void chooseBrush(engine::BrushKind type);
    void setOuterHeight(engine::BrushKind type);
    QLineEdit* lineField(engine::Field field) const;

    engine::DrawState& m_state;
    BrushFormHost& m_host;
    QWidget* m_client = nullptr;
    QSize m_frameExtra; // what the window adds around the client area, in pixels
};

} // namespace brushpanel
