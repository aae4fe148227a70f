#pragma once

#include "brushpanel/BrushFormHost.h"
#include "engine/DrawState.h"
#include "engine/Field.h"
#include "toolwindow/ToolWindow.h"

#include <QStringList>
#include <array>
#include <cstddef>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;

namespace brushpanel {

class OptionPair;

// The brush panel: six brush buttons, the pen width, and one settings frame per
// brush, of which only the current brush's is visible. The handlers write the
// shared drawing state (BrushType, PenWidth, RndFlag, OneShot) and the canvas
// surface's fill style, scale mode and font style; every other setting stays here
// as field text, which the brushes read at each press. Creating it runs its Load.
// The controls carry their names on the panel as object names.
class BrushForm : public toolwindow::ToolWindow {
    Q_OBJECT
  public:
    BrushForm(engine::DrawState& state, BrushFormHost& host, QWidget* parent = nullptr);

    // The fields as the brushes read and write them.
    QString fieldText(engine::Field field) const;
    void setFieldText(engine::Field field, const QString& text);
    bool isTicked(engine::Field field) const;

    // The font box Combo4: adds `names` to its list; sets its text.
    void addFontNames(const QStringList& names);
    void setFontNameText(const QString& name);

  protected:
    void fitFrame() override;
    // Leaves the canvas's fill style solid.
    void Unload() override;

  private:
    // One control per row of FieldControls, not yet placed.
    void buildFieldControls();
    void buildTopFrame(QWidget* client);
    // The six frames under the top frame, frame 0 visible.
    void buildSettingsFrames(QWidget* client);
    void buildCircleFrame();
    void buildPolygonFrame(engine::BrushKind brush);
    void buildTextFrame();
    // From `row` of `grid` on, the fields of frame `brush` that have a caption of
    // their own, then its fixed/random arrays; returns the first row left free.
    int addFieldRows(QGridLayout* grid, int row, engine::BrushKind brush);
    // A fixed/random array owning RndFlag `slot`; `second` is enabled only for random.
    OptionPair* fixedOrRandom(const QString& name, int slot, QLineEdit* second);
    OptionPair* continuousOrSingle(const QString& name);

    void Load();
    void chooseBrush(engine::BrushKind type);
    void setOuterHeight(engine::BrushKind type);

    // The control of `field`; null where it is no `Control`.
    template <typename Control> Control* control(engine::Field field) const {
        return qobject_cast<Control*>(m_fields[std::size_t(field)]);
    }

    engine::DrawState& m_state;
    BrushFormHost& m_host;
    QWidget* m_client = nullptr;
    QSize m_frameExtra; // what the window adds around the client area, in pixels
    QComboBox* CmbPenWidth = nullptr;
    std::array<QGroupBox*, engine::BrushCount> FrmPen{};
    // OptF3C and OptF4C at their brushes; the other brushes have none.
    std::array<OptionPair*, engine::BrushCount> m_continuousOrSingle{};
    std::array<QWidget*, engine::FieldCount> m_fields{}; // by engine::Field
};

} // namespace brushpanel
