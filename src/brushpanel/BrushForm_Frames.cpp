// The brush panel's controls: the fields from their table, the top frame with the
// brush buttons and the pen width, and the six settings frames.
#include "brushpanel/BrushForm.h"

#include "brushpanel/BrushPictures.h"
#include "brushpanel/FieldControls.h"
#include "brushpanel/ListChoiceBox.h"
#include "brushpanel/OptionPair.h"
#include "engine/DrawingSurface.h"
#include "engine/FontNames.h"
#include "engine/Units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace brushpanel {

using engine::BrushKind;
using engine::Field;
using engine::units::twipsRect;
using engine::units::twipsToPixels;

namespace {

constexpr int FrameTop = 2160; // twips, the settings frames' top edge
constexpr int FrameWidth = 2295;
constexpr std::array<int, engine::BrushCount> FrameHeight = {2415, 375, 1815, 3135, 3495, 2775};
constexpr std::array<QStringView, engine::BrushCount> FrameTitle = {
    u"線の設定", u"線の設定", u"円の設定", u"多角形1の設定", u"多角形2の設定", u"文字の設定"};
constexpr int RowHeight = 300; // twips, of fields and drop-downs in the frames

// A fixed/random array with the fields beside its two buttons, `first` for fixed
// and `second` for random. The quantity titles the group box the array sits in,
// or, where it is not `grouped`, the label above it.
struct RandomChoice {
    QStringView name;
    int slot; // the RndFlag slot the array owns
    Field first;
    Field second;
    QStringView quantity;
    bool grouped;
};

constexpr RandomChoice RandomChoices[] = {
    {u"OptF0L", engine::RndSlot::LineLength, Field::F0L1, Field::F0L2, u"線の長さ", true},
    {u"OptF0A", engine::RndSlot::LineTilt, Field::F0A1, Field::F0A2, u"線の傾き", true},
    {u"OptF2R", engine::RndSlot::CircleRadius, Field::F2R1, Field::F2R2, u"半径", false},
    {u"OptF3L", engine::RndSlot::PolygonLength, Field::F3L1, Field::F3L2, u"辺の長さ", true},
    {u"OptF3A", engine::RndSlot::PolygonTilt, Field::F3A1, Field::F3A2, u"辺の傾き", true},
    {u"OptF4L", engine::RndSlot::StarLength, Field::F4L1, Field::F4L2, u"辺の長さ", true},
    {u"OptF4A", engine::RndSlot::StarTilt, Field::F4A1, Field::F4A2, u"辺の傾き", true},
};

QLineEdit* lineField(const QString& name, const QString& text) {
    auto* edit = new QLineEdit(text);
    edit->setObjectName(name);
    edit->setFixedHeight(twipsToPixels(RowHeight));
    return edit;
}

QComboBox* choiceBox(const QString& name, int characters) {
    auto* box = new ListChoiceBox(characters);
    box->setObjectName(name);
    box->setFixedHeight(twipsToPixels(RowHeight));
    return box;
}

QWidget* makeControl(const FieldControl& row) {
    const QString name = row.name.toString();
    const QString text = row.initialText.toString();
    switch (row.kind) {
    case ControlKind::LineField:
        return lineField(name, text);
    case ControlKind::ChoiceBox: {
        QComboBox* box = choiceBox(name, row.characters);
        box->setEditText(text);
        return box;
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(text);
        box->setObjectName(name);
        return box;
    }
    }
    return nullptr;
}

QGridLayout* compactGrid(QWidget* on) {
    auto* grid = new QGridLayout(on);
    grid->setContentsMargins(4, 0, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    return grid;
}

// A caption beside `control`, which assistive tools announce as its label. The
// control takes the room the caption leaves, so the caption is never cut.
void addLabelled(QGridLayout* grid, int row, QStringView caption, QWidget* control) {
    control->setSizePolicy(QSizePolicy::Ignored, control->sizePolicy().verticalPolicy());
    auto* label = new QLabel(caption.toString());
    label->setBuddy(control);
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1);
}

// A caption on its own row with `control` under it, for long captions and texts.
void addLabelledBelow(QGridLayout* grid, int row, QStringView caption, QWidget* control) {
    auto* label = new QLabel(caption.toString());
    label->setBuddy(control);
    grid->addWidget(label, row, 0, 1, 2);
    grid->addWidget(control, row + 1, 0, 1, 2);
}

// The two option buttons of a fixed/random array with their fields beside them.
// The fields are named after the quantity, as the radio captions name only the mode.
void addPairRows(QGridLayout* grid, int row, OptionPair* pair, QLineEdit* first, QLineEdit* second,
                 const QString& quantity) {
    first->setAccessibleName(quantity + QStringLiteral(" 値1"));
    second->setAccessibleName(quantity + QStringLiteral(" 値2"));
    grid->addWidget(pair->Opt[0], row, 0);
    grid->addWidget(first, row, 1);
    grid->addWidget(pair->Opt[1], row + 1, 0);
    grid->addWidget(second, row + 1, 1);
}

QWidget* sideBySide(QWidget* left, QWidget* right) {
    auto* row = new QWidget;
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(left);
    box->addWidget(right);
    return row;
}

// A font style box, its caption drawn in that style of the first fallback font.
QCheckBox* fontStyleBox(const char* name, const QString& caption, qreal points,
                        void (QFont::*style)(bool)) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    QFont font(engine::FallbackFontNames[0].toString());
    font.setPointSizeF(points);
    (font.*style)(true);
    box->setFont(font);
    return box;
}

} // namespace

void BrushForm::buildFieldControls() {
    for (const FieldControl& row : FieldControls)
        m_fields[size_t(row.field)] = makeControl(row);
}

void BrushForm::buildTopFrame(QWidget* client) {
    auto* top = new QFrame(client);
    top->setObjectName("Frame2");
    top->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    top->setGeometry(twipsRect(0, 0, 2295, 2055));
    for (int i = 0; i < engine::BrushCount; ++i) {
        auto* button = new QPushButton(top);
        button->setObjectName(QStringLiteral("CmdBrushType(%1)").arg(i));
        button->setGeometry(twipsRect(120 + 720 * (i % 3), 120 + 720 * (i / 3), 615, 615));
        const auto kind = BrushKind(i);
        button->setIcon(brushPicture(kind));
        button->setIconSize(QSize(BrushPictureSize, BrushPictureSize));
        button->setAccessibleName(brushName(kind));
        button->setToolTip(brushName(kind));
        connect(button, &QPushButton::clicked, this, [this, kind] { chooseBrush(kind); });
    }
    auto* label = new QLabel(QStringLiteral("線の太さ"), top);
    label->setGeometry(twipsRect(120, 1590, 960, 315));
    CmbPenWidth = choiceBox(QStringLiteral("CmbPenWidth"), 1);
    CmbPenWidth->setParent(top);
    CmbPenWidth->setGeometry(twipsRect(1080, 1560, 1095, 345));
    CmbPenWidth->addItems({"1", "2", "3", "4"});
    label->setBuddy(CmbPenWidth);
    connect(CmbPenWidth, &QComboBox::activated, this, [this](int index) {
        m_state.PenWidth = std::uint8_t(CmbPenWidth->itemText(index).toInt());
    });
}

void BrushForm::buildSettingsFrames(QWidget* client) {
    for (int i = 0; i < engine::BrushCount; ++i) {
        auto* frame = new QGroupBox(FrameTitle[size_t(i)].toString(), client);
        frame->setObjectName(QStringLiteral("FrmPen(%1)").arg(i));
        frame->setGeometry(twipsRect(0, FrameTop, FrameWidth, FrameHeight[size_t(i)]));
        frame->setVisible(i == 0);
        FrmPen[size_t(i)] = frame;
    }
    addFieldRows(compactGrid(FrmPen[size_t(BrushKind::Line)]), 0, BrushKind::Line);
    buildCircleFrame();
    buildPolygonFrame(BrushKind::Polygon);
    buildPolygonFrame(BrushKind::Star);
    buildTextFrame();
}

int BrushForm::addFieldRows(QGridLayout* grid, int row, BrushKind brush) {
    for (const FieldControl& field : FieldControls)
        if (field.frame == brush && !field.caption.isEmpty())
            addLabelled(grid, row++, field.caption, control<QWidget>(field.field));
    for (const RandomChoice& choice : RandomChoices) {
        if (fieldControl(choice.first).frame != brush)
            continue;
        auto* second = control<QLineEdit>(choice.second);
        OptionPair* pair = fixedOrRandom(choice.name.toString(), choice.slot, second);
        auto* first = control<QLineEdit>(choice.first);
        const QString quantity = choice.quantity.toString();
        if (choice.grouped) {
            auto* group = new QGroupBox(quantity);
            // Without a name of its own, a box inside a titled frame is announced
            // by the frame's title, and so are the option buttons it labels.
            group->setAccessibleName(quantity);
            addPairRows(compactGrid(group), 0, pair, first, second, quantity);
            grid->addWidget(group, row++, 0, 1, 2);
        } else {
            auto* label = new QLabel(quantity);
            label->setBuddy(first);
            grid->addWidget(label, row++, 0, 1, 2);
            addPairRows(grid, row, pair, first, second, quantity);
            row += 2;
        }
    }
    return row;
}

void BrushForm::buildCircleFrame() {
    auto* fillStyle = choiceBox(QStringLiteral("CmbFillStyle"), 5);
    fillStyle->addItems(
        {"塗りつぶし", "透明", "横線", "縦線", "左上斜線", "左下斜線", "クロス", "網掛け"});
    fillStyle->setEditText(QStringLiteral("塗りつぶし"));
    connect(fillStyle, &QComboBox::activated, this,
            [this](int index) { m_host.canvasSurface().setFillStyle(index); });

    QGridLayout* grid = compactGrid(FrmPen[size_t(BrushKind::Circle)]);
    const int row = addFieldRows(grid, 0, BrushKind::Circle);
    addLabelledBelow(grid, row, u"塗りつぶし", fillStyle);
}

// The polygon and the star frame: the continuous/single array above the fields.
void BrushForm::buildPolygonFrame(BrushKind brush) {
    OptionPair* pair = continuousOrSingle(QStringLiteral("OptF%1C").arg(int(brush)));
    m_continuousOrSingle[size_t(brush)] = pair;
    QGridLayout* grid = compactGrid(FrmPen[size_t(brush)]);
    grid->addWidget(sideBySide(pair->Opt[0], pair->Opt[1]), 0, 0, 1, 2);
    addFieldRows(grid, 1, brush);
}

void BrushForm::buildTextFrame() {
    QCheckBox* bold = fontStyleBox("Check1", QStringLiteral("Bold"), 12, &QFont::setBold);
    QCheckBox* italic = fontStyleBox("Check2", QStringLiteral("Italic"), 14.25, &QFont::setItalic);
    connect(bold, &QCheckBox::toggled, this,
            [this](bool on) { m_host.canvasSurface().setFontBold(on); });
    connect(italic, &QCheckBox::toggled, this,
            [this](bool on) { m_host.canvasSurface().setFontItalic(on); });

    QGridLayout* grid = compactGrid(FrmPen[size_t(BrushKind::Text)]);
    const auto beside = [this, grid](int row, Field field) {
        addLabelled(grid, row, fieldControl(field).caption, control<QWidget>(field));
    };
    const auto below = [this, grid](int row, Field field) {
        addLabelledBelow(grid, row, fieldControl(field).caption, control<QWidget>(field));
    };
    below(0, Field::Text17);
    beside(2, Field::Text18);
    below(3, Field::Combo4);
    grid->addWidget(sideBySide(bold, italic), 5, 0, 1, 2);
    grid->addWidget(control<QWidget>(Field::Check3), 6, 0, 1, 2);
    beside(7, Field::Text19);
}

} // namespace brushpanel
