// The brush panel's controls: the top frame with the brush buttons and the pen
// width, and the six settings frames with their initial texts.
#include "brushpanel/BrushForm.h"

#include "brushpanel/ListChoiceBox.h"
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

using engine::units::twipsRect;
using engine::units::twipsToPixels;

namespace {

constexpr int FrameTop = 2160; // twips, the settings frames' top edge
constexpr int FrameWidth = 2295;
constexpr std::array<int, BrushCount> FrameHeight = {2415, 375, 1815, 3135, 3495, 2775};
constexpr int RowHeight = 300; // twips, of fields and drop-downs in the frames

QLineEdit* field(const char* name, const QString& text) {
    auto* edit = new QLineEdit(text);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedHeight(twipsToPixels(RowHeight));
    return edit;
}

QComboBox* choiceBox(const char* name, int characters) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    makeListChoiceBox(box, characters);
    box->setFixedHeight(twipsToPixels(RowHeight));
    return box;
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
void addLabelled(QGridLayout* grid, int row, const QString& caption, QWidget* control) {
    control->setSizePolicy(QSizePolicy::Ignored, control->sizePolicy().verticalPolicy());
    auto* label = new QLabel(caption);
    label->setBuddy(control);
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1);
}

// A caption on its own row with `control` under it, for long captions and texts.
void addLabelledBelow(QGridLayout* grid, int row, const QString& caption, QWidget* control) {
    auto* label = new QLabel(caption);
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

QGroupBox* pairGroup(const QString& title, OptionPair* pair, QLineEdit* first, QLineEdit* second) {
    auto* group = new QGroupBox(title);
    addPairRows(compactGrid(group), 0, pair, first, second, title);
    return group;
}

QWidget* sideBySide(QWidget* left, QWidget* right) {
    auto* row = new QWidget;
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(left);
    box->addWidget(right);
    return row;
}

} // namespace

void BrushForm::buildTopFrame(QWidget* client) {
    Frame2 = new QFrame(client);
    Frame2->setObjectName("Frame2");
    Frame2->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Frame2->setGeometry(twipsRect(0, 0, 2295, 2055));
    for (int i = 0; i < BrushCount; ++i) {
        auto* button = new QPushButton(Frame2);
        button->setObjectName(QStringLiteral("CmdBrushType(%1)").arg(i));
        button->setGeometry(twipsRect(120 + 720 * (i % 3), 120 + 720 * (i / 3), 615, 615));
        const auto kind = engine::BrushKind(i);
        button->setIcon(brushPicture(kind));
        button->setIconSize(QSize(BrushPictureSize, BrushPictureSize));
        button->setAccessibleName(brushName(kind));
        button->setToolTip(brushName(kind));
        connect(button, &QPushButton::clicked, this, [this, kind] { chooseBrush(kind); });
        CmdBrushType[size_t(i)] = button;
    }
    auto* label = new QLabel(QStringLiteral("線の太さ"), Frame2);
    label->setGeometry(twipsRect(120, 1590, 960, 315));
    CmbPenWidth = choiceBox("CmbPenWidth", 1);
    CmbPenWidth->setParent(Frame2);
    CmbPenWidth->setGeometry(twipsRect(1080, 1560, 1095, 345));
    CmbPenWidth->addItems({"1", "2", "3", "4"});
    label->setBuddy(CmbPenWidth);
    connect(CmbPenWidth, &QComboBox::activated, this, [this](int index) {
        m_state.PenWidth = std::uint8_t(CmbPenWidth->itemText(index).toInt());
    });
}

void BrushForm::buildSettingsFrames(QWidget* client) {
    for (int i = 0; i < BrushCount; ++i) {
        auto* frame = new QGroupBox(client);
        frame->setObjectName(QStringLiteral("FrmPen(%1)").arg(i));
        frame->setGeometry(twipsRect(0, FrameTop, FrameWidth, FrameHeight[size_t(i)]));
        frame->setVisible(i == 0);
        FrmPen[size_t(i)] = frame;
    }
    buildLineFrame();
    buildCircleFrame();
    buildPolygonFrame(engine::BrushKind::Polygon);
    buildPolygonFrame(engine::BrushKind::Star);
    buildTextFrame();
}

void BrushForm::buildLineFrame() {
    FrmPen[0]->setTitle(QStringLiteral("線の設定"));
    FrmPen[1]->setTitle(QStringLiteral("線の設定"));

    F0L1 = field("F0L1", QStringLiteral("500"));
    F0L2 = field("F0L2", QStringLiteral("100"));
    F0A1 = field("F0A1", QStringLiteral("90"));
    F0A2 = field("F0A2", QStringLiteral("0"));
    OptF0L = fixedOrRandom("OptF0L", engine::RndSlot::LineLength, F0L2);
    OptF0A = fixedOrRandom("OptF0A", engine::RndSlot::LineTilt, F0A2);
    QGridLayout* grid = compactGrid(FrmPen[0]);
    grid->addWidget(pairGroup(QStringLiteral("線の長さ"), OptF0L, F0L1, F0L2), 0, 0);
    grid->addWidget(pairGroup(QStringLiteral("線の傾き"), OptF0A, F0A1, F0A2), 1, 0);
}

void BrushForm::buildCircleFrame() {
    QGroupBox* frame = FrmPen[2];
    frame->setTitle(QStringLiteral("円の設定"));
    F2R1 = field("F2R1", QStringLiteral("500"));
    F2R2 = field("F2R2", QStringLiteral("0"));
    OptF2R = fixedOrRandom("OptF2R", engine::RndSlot::CircleRadius, F2R2);
    CmbFillStyle = choiceBox("CmbFillStyle", 5);
    CmbFillStyle->addItems(
        {"塗りつぶし", "透明", "横線", "縦線", "左上斜線", "左下斜線", "クロス", "網掛け"});
    CmbFillStyle->setEditText(QStringLiteral("塗りつぶし"));
    connect(CmbFillStyle, &QComboBox::activated, this,
            [this](int index) { m_host.canvasSurface().setFillStyle(index); });

    QGridLayout* grid = compactGrid(frame);
    auto* radius = new QLabel(QStringLiteral("半径"));
    radius->setBuddy(F2R1);
    grid->addWidget(radius, 0, 0, 1, 2);
    addPairRows(grid, 1, OptF2R, F2R1, F2R2, radius->text());
    addLabelledBelow(grid, 3, QStringLiteral("塗りつぶし"), CmbFillStyle);
}

// Frames 3 and 4 share their layout; the star frame adds its step box.
void BrushForm::buildPolygonFrame(engine::BrushKind brush) {
    const bool star = brush == engine::BrushKind::Star;
    const auto name = [brush](const char* pattern) {
        return QString::fromLatin1(pattern).arg(int(brush)).toLatin1();
    };
    OptionPair*& continuous = star ? OptF4C : OptF3C;
    QLineEdit*& sides = star ? F4N : F3N;
    QLineEdit*& length1 = star ? F4L1 : F3L1;
    QLineEdit*& length2 = star ? F4L2 : F3L2;
    QLineEdit*& tilt1 = star ? F4A1 : F3A1;
    QLineEdit*& tilt2 = star ? F4A2 : F3A2;
    OptionPair*& length = star ? OptF4L : OptF3L;
    OptionPair*& tilt = star ? OptF4A : OptF3A;

    QGroupBox* frame = FrmPen[size_t(brush)];
    frame->setTitle(star ? QStringLiteral("多角形2の設定") : QStringLiteral("多角形1の設定"));
    continuous = continuousOrSingle(name("OptF%1C").constData());
    sides = field(name("F%1N").constData(), QStringLiteral("5"));
    length1 = field(name("F%1L1").constData(), QStringLiteral("500"));
    length2 = field(name("F%1L2").constData(), QStringLiteral("0"));
    tilt1 = field(name("F%1A1").constData(), QStringLiteral("0"));
    tilt2 = field(name("F%1A2").constData(), QStringLiteral("90"));
    using namespace engine::RndSlot;
    length = fixedOrRandom(name("OptF%1L").constData(), star ? StarLength : PolygonLength, length2);
    tilt = fixedOrRandom(name("OptF%1A").constData(), star ? StarTilt : PolygonTilt, tilt2);

    QGridLayout* grid = compactGrid(frame);
    int row = 0;
    grid->addWidget(sideBySide(continuous->Opt[0], continuous->Opt[1]), row++, 0, 1, 2);
    // The two captions differ in their closing parenthesis, as laid out.
    addLabelled(grid, row++,
                star ? QStringLiteral("N角形(3以上)") : QStringLiteral("N角形(3以上）"), sides);
    if (star) {
        CmbF4S = choiceBox("CmbF4S", 2);
        CmbF4S->setEditText(QStringLiteral("2"));
        addLabelled(grid, row++, QStringLiteral("ステップ"), CmbF4S);
    }
    grid->addWidget(pairGroup(QStringLiteral("辺の長さ"), length, length1, length2), row++, 0, 1,
                    2);
    grid->addWidget(pairGroup(QStringLiteral("辺の傾き"), tilt, tilt1, tilt2), row++, 0, 1, 2);
}

void BrushForm::buildTextFrame() {
    QGroupBox* frame = FrmPen[5];
    frame->setTitle(QStringLiteral("文字の設定"));
    Text17 = field("Text17", QStringLiteral("文字を入れてください"));
    Text18 = field("Text18", QStringLiteral("20"));
    Combo4 = choiceBox("Combo4", 8);
    Combo4->setEditText(engine::FallbackFontNames[0].toString());
    Text19 = field("Text19", QStringLiteral("0"));

    Check1 = new QCheckBox(QStringLiteral("Bold"));
    Check1->setObjectName("Check1");
    QFont bold(engine::FallbackFontNames[0].toString());
    bold.setPointSizeF(12);
    bold.setBold(true);
    Check1->setFont(bold);
    Check2 = new QCheckBox(QStringLiteral("Italic"));
    Check2->setObjectName("Check2");
    QFont italic(engine::FallbackFontNames[0].toString());
    italic.setPointSizeF(14.25);
    italic.setItalic(true);
    Check2->setFont(italic);
    Check3 = new QCheckBox(QStringLiteral("縦書き"));
    Check3->setObjectName("Check3");
    connect(Check1, &QCheckBox::toggled, this,
            [this](bool on) { m_host.canvasSurface().setFontBold(on); });
    connect(Check2, &QCheckBox::toggled, this,
            [this](bool on) { m_host.canvasSurface().setFontItalic(on); });

    QGridLayout* grid = compactGrid(frame);
    addLabelledBelow(grid, 0, QStringLiteral("書き込む文字"), Text17);
    addLabelled(grid, 2, QStringLiteral("サイズ"), Text18);
    addLabelledBelow(grid, 3, QStringLiteral("フォント"), Combo4);
    grid->addWidget(sideBySide(Check1, Check2), 5, 0, 1, 2);
    grid->addWidget(Check3, 6, 0, 1, 2);
    addLabelled(grid, 7, QStringLiteral("傾き"), Text19);
}

} // namespace brushpanel
