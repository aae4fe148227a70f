/*
 * Assembles the brush panel and keeps it in step with the shared drawing state. The constructor
 * builds the controls, measures what the window adds around them and then has Load reset pen width
 * and mode. After that a brush button leads to chooseBrush, which records the brush, swaps the
 * visible frame, sets the canvas units and resizes the window; option buttons write their flags
 * straight into the state.
 */
#include "brushpanel/BrushForm.h"

#include "brushpanel/OptionPair.h"
#include "brushpanel/StarStepList.h"
#include "engine/CanvasUnits.h"
#include "engine/DrawState.h"
#include "engine/DrawingSurface.h"
#include "engine/Units.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace brushpanel {

using engine::DrawingSurface;
using engine::units::twipsToPixels;

namespace {

constexpr int ClientWidth = 2340;  // twips
// Only the starting height, enough for frame 0, which ends at 2160 + 2415 = 4575; setOuterHeight
// replaces it on each brush choice.
constexpr int ClientHeight = 4620; // twips, as laid out
// The window's outer height, in twips, for each brush.
constexpr std::array<int, engine::BrushCount> OuterHeight = {5000, 2500, 4400, 5700, 6100, 5350};

} // namespace

BrushForm::BrushForm(engine::DrawState& state, BrushFormHost& host, QWidget* parent)
    : ToolWindow("BrushForm", Closing::DeleteOnClose, parent), m_state(state), m_host(host) {

    m_client = new QWidget;
    m_client->setFixedSize(twipsToPixels(ClientWidth), twipsToPixels(ClientHeight));
    // Comes first: the frames and the step list look their controls up in m_fields.
    buildFieldControls();
    buildTopFrame(m_client);
    buildSettingsFrames(m_client);
    // The step list belongs to F4N.
    new StarStepList(control<QLineEdit>(engine::Field::F4N),
                     control<QComboBox>(engine::Field::CmbF4S), m_state);

    setWidget(m_client);
    // Measured while the client still has its starting size; setOuterHeight relies on the
    // difference.
    fitFrame();
    Load();
}

void BrushForm::fitFrame() {
    const QSize outer = sizeHint();
    m_frameExtra = outer - m_client->size();
    setFixedSize(outer);
}

void BrushForm::Load() {
    setWindowTitle(QStringLiteral("ブラシ"));
    CmbPenWidth->setEditText(QStringLiteral("1"));
    // Setting the edit text emits no `activated`, so the handler that stores the width does not
    // run and the state is set here.
    m_state.PenWidth = 1;
    m_state.OneShot = false;
    for (OptionPair* pair : m_continuousOrSingle)
        if (pair)
            pair->select(0);
}

void BrushForm::chooseBrush(engine::BrushKind type) {
    m_state.BrushType = type;
    for (QGroupBox* frame : FrmPen)
        frame->hide();
    FrmPen[size_t(type)]->show();
    engine::applyCanvasUnits(m_host.canvasSurface(), type, engine::UnitsMoment::BrushChosen);
    // Both pairs write the one OneShot flag, so choosing their brush starts again at continuous;
    // other brushes leave the flag alone.
    if (OptionPair* pair = m_continuousOrSingle[size_t(type)]) {
        m_state.OneShot = false;
        pair->select(0);
    }
    setOuterHeight(type);
}

void BrushForm::setOuterHeight(engine::BrushKind type) {
    int client = twipsToPixels(OuterHeight[size_t(type)]) - m_frameExtra.height();
    // On a window frame taller than the one the heights were made for, the client
    // area still shows the whole visible frame. The fan's frame is meant to be cut.
    if (type != engine::BrushKind::Fan)
        client = qMax(client, FrmPen[size_t(type)]->geometry().bottom() + 1);
    m_client->setFixedHeight(client);
    setFixedSize(m_client->size() + m_frameExtra);
}

OptionPair* BrushForm::fixedOrRandom(const QString& name, int slot, QLineEdit* second) {
    auto* pair = new OptionPair(name, QStringLiteral("固定"), QStringLiteral("ランダム"), this);
    second->setEnabled(false);
    connect(pair, &OptionPair::chosen, this, [this, slot, second](int index) {
        // The button index is the flag: 0 fixed, 1 random.
        m_state.RndFlag[size_t(slot)] = std::uint8_t(index);
        second->setEnabled(index == 1);
    });
    return pair;
}

OptionPair* BrushForm::continuousOrSingle(const QString& name) {
    auto* pair = new OptionPair(name, QStringLiteral("連続"), QStringLiteral("単独"), this);
    connect(pair, &OptionPair::chosen, this, [this](int index) { m_state.OneShot = index == 1; });
    return pair;
}

void BrushForm::Unload() {
    // The fill style lives on the surface and outlasts the panel, while a new panel's box shows
    // solid without applying it.
    m_host.canvasSurface().setFillStyle(DrawingSurface::Solid);
}

} // namespace brushpanel
