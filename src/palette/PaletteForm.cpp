/*
 * Builds the palette panel and turns swatch presses and slider drags into the colour of one of the
 * two boxes. A swatch press copies its table entry into the shared current components, moves the
 * sliders to match and records the button; a drag changes a single component. Both end in
 * PaintTargetColor(), which picks the box by the recorded button. The colour table has to be
 * filled before a swatch is pressed, since the panel reads it but does not fill it.
 */
#include "palette/PaletteForm.h"

#include "engine/DrawState.h"
#include "engine/MouseButtons.h"
#include "engine/Units.h"

#include <QLabel>
#include <vector>

namespace palette {

using engine::units::twipsToPixels;

namespace {

// Places `widget` at a rectangle given in twips.
void placeTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(engine::units::twipsRect(left, top, width, height));
}

} // namespace

PaletteForm::PaletteForm(PaletteState& palette, engine::DrawState& drawing, QWidget* parent)
    : ToolWindow("PaletteForm", Closing::DeleteOnClose, parent), m_palette(palette),
      m_drawing(drawing) {

    auto* client = new QWidget;
    client->setFixedSize(twipsToPixels(1005), twipsToPixels(5910));
    Frame1 = new QFrame(client);
    Frame1->setObjectName("Frame1");
    placeTwips(Frame1, 0, 0, 975, 5895);

    MainColor = new ColorBox(Frame1);
    MainColor->setObjectName("MainColor");
    MainColor->setAccessibleName(QStringLiteral("メインカラー"));
    placeTwips(MainColor, 120, 240, 375, 735);
    MainColor->setColor(engine::Color::system(engine::Color::MenuText));
    SubColor = new ColorBox(Frame1);
    SubColor->setObjectName("SubColor");
    SubColor->setAccessibleName(QStringLiteral("サブカラー"));
    placeTwips(SubColor, 480, 240, 375, 735);
    SubColor->setColor(engine::Color::system(engine::Color::WindowBackground));
    // Presses of other buttons on a box are ignored; in particular, clicking a box does not choose
    // it as the sliders' target.
    connect(MainColor, &ColorBox::pressed, this, [this](int button, QPoint screenPos) {
        if (button == engine::RightButton)
            emit mainColorMenuRequested(screenPos);
    });
    connect(SubColor, &ColorBox::pressed, this, [this](int button, QPoint screenPos) {
        if (button == engine::RightButton)
            emit subColorMenuRequested(screenPos);
    });

    for (int i = 0; i < int(PicPalette.size()); ++i) {
        Swatch* swatch = new Swatch(Frame1);
        swatch->setObjectName(QStringLiteral("PicPalette(%1)").arg(i));
        swatch->setAccessibleName(QStringLiteral("パレットの色 %1").arg(i));
        // Two columns, filled row by row: swatch 5 is in column 1 of row 2, at left 480 and top
        // 1800. The pitch of 360 is less than the side of 375, so neighbours overlap by 15 twips.
        placeTwips(swatch, 120 + 360 * (i % 2), 1080 + 360 * (i / 2), 375, 375);
        // The signal is declared in ColorPatch, so naming it through ColorBox fits a Swatch too.
        // The slot takes the button alone, and Qt drops the position.
        connect(swatch, &ColorBox::pressed, this,
                [this, i](int button) { pressSwatch(i, button); });
        PicPalette[size_t(i)] = swatch;
    }

    Label1 = new QLabel(QStringLiteral("R   G   B"), Frame1);
    Label1->setObjectName("Label1");
    Label1->move(twipsToPixels(120), twipsToPixels(4080));
    Label1->adjustSize();

    // The entries refer to the pointer members themselves, so the loop below can fill in VScrollR,
    // VScrollG and VScrollB, which are not yet set here.
    const struct {
        ComponentSlider*& slider;
        const char* name;
        const char* accessible;
        std::int16_t& component;
        int left;
    } sliders[] = {
        {VScrollR, "VScrollR", "赤 (R)", m_palette.CurR, 120},
        {VScrollG, "VScrollG", "緑 (G)", m_palette.CurG, 360},
        {VScrollB, "VScrollB", "青 (B)", m_palette.CurB, 600},
    };
    for (const auto& s : sliders) {
        s.slider = new ComponentSlider(Frame1);
        s.slider->setObjectName(s.name);
        s.slider->setAccessibleName(QString::fromUtf8(s.accessible));
        placeTwips(s.slider, s.left, 4320, 255, 1455);
        // The handler keeps a pointer into the palette state, because the table entry is gone once
        // the constructor returns. The state must therefore outlive the panel.
        std::int16_t* component = &s.component;
        connect(s.slider, &ComponentSlider::componentDragged, this, [this, component](int value) {
            *component = std::int16_t(value);
            PaintTargetColor();
        });
    }

    // Without this chain Tab would follow the order of creation and start at the colour boxes.
    std::vector<QWidget*> tabOrder(PicPalette.begin(), PicPalette.end());
    tabOrder.insert(tabOrder.end(), {MainColor, SubColor, VScrollR, VScrollG, VScrollB});
    for (size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // The order counts: fitFrame() measures widget(), so the client is set first, and Load() needs
    // the swatches made above.
    setWidget(client);
    Load();
    fitFrame();
}

void PaletteForm::fitFrame() {
    const QMargins frame = contentsMargins(); // the caption and the borders
    setFixedSize(widget()->size().grownBy(frame));
}

// The sliders are not touched, as their own constructor has put them at component 0, which agrees
// with the zeros set here.
void PaletteForm::Load() {
    setWindowTitle(QStringLiteral("パレット"));
    m_drawing.Drawing = false;
    m_palette.CurR = 0;
    m_palette.CurG = 0;
    m_palette.CurB = 0;
    for (int i = 0; i < int(PicPalette.size()); ++i)
        PicPalette[size_t(i)]->setColor(swatchColor(i));
}

// Takes the table's colour and not the painted one: a left press on swatch 7 gives MainColor 196,
// 196, 196.
void PaletteForm::pressSwatch(int index, int button) {
    const size_t i = size_t(index);
    m_palette.CurR = m_palette.PalR[i];
    m_palette.CurG = m_palette.PalG[i];
    m_palette.CurB = m_palette.PalB[i];
    // Setting a slider from here reports no drag, so this does not come back here.
    VScrollR->setComponent(m_palette.CurR);
    VScrollG->setComponent(m_palette.CurG);
    VScrollB->setComponent(m_palette.CurB);
    // Recorded before painting, which reads it, and kept for later drags: after a right press on a
    // swatch the sliders go on changing SubColor.
    m_palette.ColorTarget = std::uint8_t(button);
    PaintTargetColor();
}

void PaletteForm::PaintTargetColor() {
    // Before the first swatch press the target may still be 0, and a drag then colours SubColor.
    ColorBox* target = m_palette.ColorTarget == engine::LeftButton ? MainColor : SubColor;
    target->setColor(engine::Color::rgb(m_palette.CurR, m_palette.CurG, m_palette.CurB));
}

} // namespace palette
