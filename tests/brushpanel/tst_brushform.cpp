#include "brushpanel/BrushForm.h"
#include "brushpanel/OptionPair.h"
#include "engine/DrawState.h"
#include "engine/DrawingSurface.h"
#include "engine/Units.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using brushpanel::BrushForm;
using brushpanel::OptionPair;
using engine::DrawingSurface;
using engine::units::twipsToPixels;
using Scale = DrawingSurface::ScaleMode;

// QTest::addColumn and QFETCH carry their values through QVariant, so both enum types have to be
// known to the meta-type system. The macro must stand at global scope, ahead of the first use as a
// column type.
Q_DECLARE_METATYPE(DrawingSurface::ScaleMode)
Q_DECLARE_METATYPE(engine::Field)

namespace {

// Plays the window that hosts the form. The surface is held by value and handed out by reference,
// so what the form sets on it is what the tests read back.
struct CanvasStandIn : brushpanel::BrushFormHost {
    DrawingSurface surface{15.0};
    CanvasStandIn() {
        surface.setPixelSize(QSize(50, 50));
        // 1000 units over 50 pixels make 20 units a pixel, a scale that is neither twips nor
        // pixels. Under it pixel (2, 2) would map to (40, 40), so choosingABrush can tell a scale
        // left as it was from the (30, 30) or (2, 2) it expects.
        surface.setScale(0, 0, 1000, 1000);
    }
    DrawingSurface& canvasSurface() override { return surface; }
};

// The panel's control that carries `name`, as assistive tools find it; a name
// the panel lacks ends the run.
template <typename Control> Control* named(const BrushForm& form, const QString& name) {
    auto* control = form.findChild<Control*>(name);
    // QVERIFY cannot be used here because it expands to a plain return, which a function returning
    // a pointer does not allow. Ending the run instead lets callers use the result without a null
    // check.
    if (!control)
        qFatal("the brush panel has no %s named %s", Control::staticMetaObject.className(),
               qPrintable(name));
    return control;
}

// The number in the object name is the brush's BrushKind value, so one index serves for the
// button, for its settings frame and for the state.
QPushButton* brushButton(const BrushForm& form, int brush) {
    return named<QPushButton>(form, QStringLiteral("CmdBrushType(%1)").arg(brush));
}

QGroupBox* settingsFrame(const BrushForm& form, int brush) {
    return named<QGroupBox>(form, QStringLiteral("FrmPen(%1)").arg(brush));
}

// Holds everything one form needs. Members are destroyed in reverse order, so the area goes first
// and takes a form still in it along while the canvas and the state are alive. Keep state and
// canvas declared above area.
struct BrushFixture {
    engine::DrawState state;
    CanvasStandIn canvas;
    QMdiArea area;
    // Null until create() runs, and pair() and field() dereference it, so create() comes first in
    // each test. The area owns the form once it is added; after the form has been closed and
    // deleted this pointer must not be used.
    BrushForm* form = nullptr;

    BrushFixture() {
        area.resize(600, 800);
        area.show();
    }
    BrushForm& create() {
        form = new BrushForm(state, canvas);
        area.addSubWindow(form);
        form->show();
        return *form;
    }
    // Unlike named(), this and field() return null for a name the panel lacks, which leaves the
    // check to the test.
    OptionPair* pair(const QString& name) { return form->findChild<OptionPair*>(name); }
    QLineEdit* field(const QString& name) { return form->findChild<QLineEdit*>(name); }
};

// Lists the shown frames in ascending order. isVisibleTo asks whether a frame would show if the
// form did, so the answer does not depend on the window system. Comparing the result with a
// one-element list proves that the frame is shown and that the others are hidden.
QList<int> visibleFrames(const BrushForm& form) {
    QList<int> shown;
    for (int i = 0; i < engine::BrushCount; ++i)
        if (settingsFrame(form, i)->isVisibleTo(&form))
            shown.append(i);
    return shown;
}

// Chooses list entry `index` of `box` with the mouse, in its opened list.
void chooseEntry(QComboBox* box, int index) {
    // The list opens as a popup of its own, so its visibility is awaited before the click and
    // again after it. visualRect gives viewport coordinates, which is why the click goes to the
    // viewport and not to the view. A failed wait returns from this helper only, not from the test
    // that called it.
    box->showPopup();
    QAbstractItemView* list = box->view();
    QTRY_VERIFY(list->isVisible());
    const QRect entry = list->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    QTRY_VERIFY(!list->isVisible());
}

// Types `text` over the box's text.
void typeOver(QComboBox* box, const QString& text) {
    box->setFocus();
    // With the whole text selected, the first typed character replaces it and the rest append.
    box->lineEdit()->selectAll();
    // Each character travels as the text of a key event with an unknown key code, because
    // characters such as 網 have no Qt key of their own.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Types `text` over the box's text, then presses Return.
void typeIntoBox(QComboBox* box, const QString& text) {
    typeOver(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Gives an empty string both for a widget without an accessible interface and for one without a
// name, so a single isEmpty check covers the two cases.
QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// The names of what labels `widget` for assistive tools.
QStringList labelNames(QWidget* widget) {
    QStringList names;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    // Only the Label relation is asked for, and the order the interface reports is kept:
    // stepBoxIsLabelledAndNamedByItsText relies on the first entry.
    for (const auto& [label, relation] : face->relations(QAccessible::Label))
        names.append(label->text(QAccessible::Name));
    return names;
}

} // namespace

class TestBrushForm : public QObject {
    Q_OBJECT
  private slots:
    void loadResetsPenWidthAndModeOnly() {
        BrushFixture f;
        // These values are set before create() because the reset takes place while the form is
        // built and shown. Each differs from what a reset would leave, so a kept value and a reset
        // one can be told apart.
        f.state.PenWidth = 3;
        f.state.OneShot = true;
        f.state.BrushType = engine::BrushKind::Star;
        f.state.RndFlag[0] = 1;
        BrushForm& form = f.create();
        QCOMPARE(form.windowTitle(), QStringLiteral("ブラシ"));
        QCOMPARE(f.state.PenWidth, std::uint8_t(1));
        QVERIFY(!f.state.OneShot);
        // The brush and the random slots stay; the panel shows its laid-out state.
        QCOMPARE(f.state.BrushType, engine::BrushKind::Star);
        QCOMPARE(f.state.RndFlag[0], std::uint8_t(1));
        // The state says star, which is frame 4, and random for slot 0, yet the panel shows frame
        // 0 with the first option chosen. Loading does not bring the panel in line with the state;
        // the two agree again once the user makes a choice.
        QCOMPARE(visibleFrames(form), QList<int>{0});
        QVERIFY(f.pair("OptF0L")->Opt[0]->isChecked());
        QVERIFY(f.pair("OptF3C")->Opt[0]->isChecked() && f.pair("OptF4C")->Opt[0]->isChecked());
        QCOMPARE(form.widget()->size(), QSize(twipsToPixels(2340), twipsToPixels(4620)));
        // Equal minimum and maximum sizes keep the user from resizing the form. Choosing a brush
        // therefore has to move both limits along with the height.
        QCOMPARE(form.minimumSize(), form.maximumSize());
    }

    void fieldsStartWithTheirTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        // The disabled fields are the second ones of the fixed/random pairs. Those pairs start at
        // the fixed option, which needs only the first field; fixedOrRandom shows the second one
        // being enabled.
        const struct {
            const char* name;
            const char* text;
            bool enabled;
        } rows[] = {
            {"F0L1", "500", true},
            {"F0L2", "100", false},
            {"F0A1", "90", true},
            {"F0A2", "0", false},
            {"F2R1", "500", true},
            {"F2R2", "0", false},
            {"F3N", "5", true},
            {"F3L1", "500", true},
            {"F3L2", "0", false},
            {"F3A1", "0", true},
            {"F3A2", "90", false},
            {"F4N", "5", true},
            {"F4L1", "500", true},
            {"F4L2", "0", false},
            {"F4A1", "0", true},
            {"F4A2", "90", false},
            {"Text17", "文字を入れてください", true},
            {"Text18", "20", true},
            {"Text19", "0", true},
        };
        // The texts go through fromUtf8 because one of them is Japanese. The names are plain
        // ASCII, for which fromLatin1 is enough.
        for (const auto& row : rows)
            QTest::newRow(row.name)
                << QString::fromLatin1(row.name) << QString::fromUtf8(row.text) << row.enabled;
    }
    void fieldsStartWithTheirTexts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        BrushFixture f;
        f.create();
        QLineEdit* edit = f.field(name);
        QVERIFY(edit);
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->isEnabled(), enabled);
        QVERIFY2(!accessibleName(edit).isEmpty(), "no label for assistive tools");
    }

    void boxesAndChecksStartAsLaidOut() {
        BrushFixture f;
        BrushForm& form = f.create();
        QComboBox* penWidth = named<QComboBox>(form, "CmbPenWidth");
        QComboBox* fillStyle = named<QComboBox>(form, "CmbFillStyle");
        QComboBox* step = named<QComboBox>(form, "CmbF4S");
        QComboBox* font = named<QComboBox>(form, "Combo4");
        QCheckBox* bold = named<QCheckBox>(form, "Check1");
        QCheckBox* italic = named<QCheckBox>(form, "Check2");
        QCheckBox* vertical = named<QCheckBox>(form, "Check3");
        QCOMPARE(penWidth->currentText(), QStringLiteral("1"));
        QCOMPARE(penWidth->count(), 4);
        QCOMPARE(fillStyle->currentText(), QStringLiteral("塗りつぶし"));
        QCOMPARE(fillStyle->count(), 8);
        QCOMPARE(fillStyle->itemText(4), QStringLiteral("左上斜線"));
        QCOMPARE(fillStyle->itemText(7), QStringLiteral("網掛け"));
        QCOMPARE(step->currentText(), QStringLiteral("2"));
        // The 2 is only text in the edit field, with no list behind it. The entries arrive when
        // the corners field loses the focus, as starStepsWaitForTheCornersField shows.
        QCOMPARE(step->count(), 0);
        QCOMPARE(font->currentText(), QStringLiteral("ＭＳ Ｐゴシック"));
        for (QComboBox* box : {penWidth, fillStyle, step, font}) {
            QVERIFY2(!accessibleName(box).isEmpty(), qPrintable(box->objectName()));
            // The closed list stays out of the accessible tree.
            QCOMPARE(QAccessible::queryAccessibleInterface(box)->childCount(), 1);
        }
        QCOMPARE(bold->text(), QStringLiteral("Bold"));
        QCOMPARE(bold->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        QVERIFY(bold->font().bold());
        QCOMPARE(bold->font().pointSizeF(), 12.0);
        QVERIFY(italic->font().italic());
        QCOMPARE(italic->font().pointSizeF(), 14.25);
        QCOMPARE(vertical->text(), QStringLiteral("縦書き"));
        QVERIFY(!bold->isChecked() && !italic->isChecked() && !vertical->isChecked());
        QCOMPARE(settingsFrame(form, 4)->title(), QStringLiteral("多角形2の設定"));
        QVERIFY(form.findChild<QRadioButton*>("OptF4A(1)"));
    }

    void buttonsShowTwoColourPicturesWithNames() {
        BrushFixture f;
        BrushForm& form = f.create();
        QList<QImage> pictures;
        for (int brush = 0; brush < engine::BrushCount; ++brush) {
            QPushButton* button = brushButton(form, brush);
            QVERIFY(!accessibleName(button).isEmpty());
            // RGB32 has no transparency, so each pixel comes back opaque and can equal the qRgb
            // values below.
            const QImage picture = button->icon()
                                       .pixmap(QSize(40, 40))
                                       .toImage()
                                       .convertToFormat(QImage::Format_RGB32);
            // A QIcon may hand out a smaller pixmap than it was asked for, so the size is settled
            // before the loops read 40 by 40 pixels.
            QCOMPARE(picture.size(), QSize(40, 40));
            QSet<QRgb> colours;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    colours.insert(picture.pixel(x, y));
            // Equal sets mean that both colours occur and no third one does. A blank picture
            // fails, and so does one whose edges are smoothed into greys.
            QCOMPARE(colours, (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
            QVERIFY(!pictures.contains(picture));
            pictures.append(picture);
        }
    }

    // The height is the outer one in twips, the form's frame included. Text is the one brush that
    // puts the canvas into pixels; the other five use twips.
    void choosingABrush_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("outerTwips");
        QTest::addColumn<Scale>("scale");
        QTest::newRow("line") << 0 << 5000 << Scale::Twips;
        QTest::newRow("fan") << 1 << 2500 << Scale::Twips;
        QTest::newRow("circle") << 2 << 4400 << Scale::Twips;
        QTest::newRow("polygon") << 3 << 5700 << Scale::Twips;
        QTest::newRow("star") << 4 << 6100 << Scale::Twips;
        QTest::newRow("text") << 5 << 5350 << Scale::Pixels;
    }
    void choosingABrush() {
        QFETCH(int, type);
        QFETCH(int, outerTwips);
        QFETCH(Scale, scale);
        BrushFixture f;
        BrushForm& form = f.create();
        // Raised after create(), since loading clears it. The polygon and the star, 3 and 4, must
        // lower it again because choosing them selects the continuous option; the other brushes
        // must leave it as it is.
        f.state.OneShot = true;
        QTest::mouseClick(brushButton(form, type), Qt::LeftButton);
        QCOMPARE(f.state.BrushType, engine::BrushKind(type));
        QCOMPARE(visibleFrames(form), QList<int>{type});
        QCOMPARE(f.canvas.surface.scaleMode(), scale);
        // The surface was built with 15 twips to the pixel, so pixel (2, 2) is (30, 30) in twips
        // and stays (2, 2) in pixels. This shows that the conversion follows the new mode, beyond
        // the mode value itself.
        QCOMPARE(f.canvas.surface.toUnits(QPointF(2, 2)),
                 scale == Scale::Twips ? QPointF(30, 30) : QPointF(2, 2));
        QCOMPARE(f.state.OneShot, type != 3 && type != 4);
        // The laid-out outer height, or a little more where a taller window frame
        // would hide part of the frame.
        QVERIFY(form.height() >= twipsToPixels(outerTwips));
        QVERIFY(form.height() <= twipsToPixels(outerTwips) + 2);
        const QRect client = form.widget()->rect();
        const QRect frame = settingsFrame(form, type)->geometry();
        // The fan's frame counts as visible in visibleFrames, since isVisibleTo takes no account
        // of clipping, but it lies wholly below the client area. The other frames must fit inside
        // it completely.
        if (type == 1)
            QVERIFY(frame.top() >= client.height()); // too short for the empty frame
        else
            QVERIFY(client.contains(frame));
        QCOMPARE(form.width(), form.minimumWidth());
    }

    void choosingTheCurrentPolygonAgainSelectsContinuous() {
        BrushFixture f;
        BrushForm& form = f.create();
        OptionPair* continuous = f.pair("OptF3C");
        QTest::mouseClick(brushButton(form, 3), Qt::LeftButton);
        QTest::mouseClick(continuous->Opt[1], Qt::LeftButton);
        QVERIFY(f.state.OneShot);
        // A click on the brush already in use must run the whole choice again. If the form skipped
        // it as no change, the single option and OneShot would both survive.
        QTest::mouseClick(brushButton(form, 3), Qt::LeftButton);
        QVERIFY(continuous->Opt[0]->isChecked());
        QVERIFY(!f.state.OneShot);
    }

    void singleInThePolygonFrameThenTheStar() {
        BrushFixture f;
        BrushForm& form = f.create();
        OptionPair* polygon = f.pair("OptF3C");
        OptionPair* star = f.pair("OptF4C");
        QTest::mouseClick(brushButton(form, 3), Qt::LeftButton);
        QTest::mouseClick(polygon->Opt[1], Qt::LeftButton);
        QTest::mouseClick(brushButton(form, 4), Qt::LeftButton);
        // The polygon and star frames each have a continuous/single pair, but both write the one
        // OneShot flag. Choosing the star lowers the flag for the star's own pair, so the hidden
        // polygon pair may show something else than the state holds.
        QVERIFY(!f.state.OneShot);
        QVERIFY(star->Opt[0]->isChecked());
        QVERIFY(polygon->Opt[1]->isChecked()); // hidden frame 3 keeps showing it
        QTest::mouseClick(star->Opt[1], Qt::LeftButton);
        QVERIFY(f.state.OneShot);
        QTest::mouseClick(star->Opt[0], Qt::LeftButton);
        QVERIFY(!f.state.OneShot);
    }

    void textBrushThenCircleGoesBackToTwips() {
        BrushFixture f;
        BrushForm& form = f.create();
        // Going through the text brush first puts the canvas into pixels, so the circle has to set
        // twips itself and cannot pass on a mode that was already right.
        QTest::mouseClick(brushButton(form, 5), Qt::LeftButton);
        QTest::mouseClick(brushButton(form, 2), Qt::LeftButton);
        QCOMPARE(f.canvas.surface.scaleMode(), Scale::Twips);
    }

    void fixedOrRandom_data() {
        // The slot is the pair's index in RndFlag, counted through the frames in order: the line
        // has 0 and 1, the circle 2, the polygon 3 and 4, the star 5 and 6. The fan and the text
        // brush have none.
        QTest::addColumn<QString>("pair");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("line length") << "OptF0L" << 0 << "F0L1"
                                     << "F0L2";
        QTest::newRow("line tilt") << "OptF0A" << 1 << "F0A1"
                                   << "F0A2";
        QTest::newRow("radius") << "OptF2R" << 2 << "F2R1"
                                << "F2R2";
        QTest::newRow("polygon side") << "OptF3L" << 3 << "F3L1"
                                      << "F3L2";
        QTest::newRow("polygon tilt") << "OptF3A" << 4 << "F3A1"
                                      << "F3A2";
        QTest::newRow("star side") << "OptF4L" << 5 << "F4L1"
                                   << "F4L2";
        QTest::newRow("star tilt") << "OptF4A" << 6 << "F4A1"
                                   << "F4A2";
    }
    void fixedOrRandom() {
        QFETCH(QString, pair);
        QFETCH(int, slot);
        QFETCH(QString, first);
        QFETCH(QString, second);
        BrushFixture f;
        BrushForm& form = f.create();
        // Shows the frame that holds the pair before its buttons are clicked. Slot 4, for
        // instance, is not below 2 or 3 but is below 5, which gives brush 3, the polygon.
        QTest::mouseClick(brushButton(form, slot < 2   ? 0
                                            : slot < 3 ? 2
                                            : slot < 5 ? 3
                                                       : 4),
                          Qt::LeftButton);
        OptionPair* options = f.pair(pair);
        QVERIFY(options);
        QCOMPARE(options->Opt[0]->text(), QStringLiteral("固定"));
        QCOMPARE(options->Opt[1]->text(), QStringLiteral("ランダム"));
        QLineEdit* bound = f.field(second);
        // Remembered because going back to the fixed option may only disable the second field. Its
        // text must still be there when random is chosen again.
        const QString kept = bound->text();

        QTest::mouseClick(options->Opt[1], Qt::LeftButton);
        QCOMPARE(f.state.RndFlag[size_t(slot)], std::uint8_t(1));
        QVERIFY(bound->isEnabled());
        QTest::mouseClick(options->Opt[0], Qt::LeftButton);
        QCOMPARE(f.state.RndFlag[size_t(slot)], std::uint8_t(0));
        QVERIFY(!bound->isEnabled());
        QCOMPARE(bound->text(), kept);
        QVERIFY(f.field(first)->isEnabled());

        // A choice made by the program has the user's effect.
        options->select(1);
        QCOMPARE(f.state.RndFlag[size_t(slot)], std::uint8_t(1));
        QVERIFY(bound->isEnabled());
        // With a fresh state the other slots are 0, so a 1 in any of them would mean that this
        // pair is wired to a slot that belongs to another.
        for (size_t other = 0; other < 7; ++other)
            if (int(other) != slot)
                QCOMPARE(f.state.RndFlag[other], std::uint8_t(0));
    }

    // Each box of a fixed/random array is told by its own caption, and labels its
    // option buttons with it; the caption drawn is the same.
    void optionsAreLabelledByTheirOwnBox_data() {
        // The polygon and star rows expect the same two captions, so a caption identifies a box
        // only within its frame. The pairs are therefore looked up by object name.
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("quantity");
        QTest::newRow("line length") << "OptF0L"
                                     << "線の長さ";
        QTest::newRow("line tilt") << "OptF0A"
                                   << "線の傾き";
        QTest::newRow("polygon side") << "OptF3L"
                                      << "辺の長さ";
        QTest::newRow("polygon tilt") << "OptF3A"
                                      << "辺の傾き";
        QTest::newRow("star side") << "OptF4L"
                                   << "辺の長さ";
        QTest::newRow("star tilt") << "OptF4A"
                                   << "辺の傾き";
    }
    void optionsAreLabelledByTheirOwnBox() {
        QFETCH(QString, pair);
        QFETCH(QString, quantity);
        BrushFixture f;
        f.create();
        OptionPair* options = f.pair(pair);
        // The captioned box is reached as the parent of the first button. The loop then requires
        // both buttons to sit in that same box, with its caption as their one and only label.
        auto* box = qobject_cast<QGroupBox*>(options->Opt[0]->parentWidget());
        QVERIFY(box);
        QCOMPARE(box->title(), quantity);
        QCOMPARE(accessibleName(box), quantity);
        for (QRadioButton* button : options->Opt) {
            QCOMPARE(button->parentWidget(), box);
            QCOMPARE(labelNames(button), QStringList{quantity});
        }
    }

    void stepBoxIsLabelledAndNamedByItsText() {
        BrushFixture f;
        QComboBox* step = named<QComboBox>(f.create(), "CmbF4S");
        const QStringList labels = labelNames(step);
        // Only the first label is compared, so further ones may follow the caption. The name of
        // the box is its current text, which leaves the label relation as the way a tool learns
        // what the 2 stands for.
        QVERIFY(!labels.isEmpty());
        QCOMPARE(labels.first(), QStringLiteral("ステップ")); // the caption beside it first
        QCOMPARE(accessibleName(step), QStringLiteral("2"));
    }

    void penWidthComesOnlyFromTheList() {
        BrushFixture f;
        QComboBox* penWidth = named<QComboBox>(f.create(), "CmbPenWidth");
        chooseEntry(penWidth, 2);
        QCOMPARE(f.state.PenWidth, std::uint8_t(3));
        // The 7 is no entry and the 2 is one. A plain editable QComboBox could add the first to
        // its list on Return and select the second; here the width stays 3 and the list keeps its
        // four entries.
        typeIntoBox(penWidth, QStringLiteral("7"));
        typeIntoBox(penWidth, QStringLiteral("2")); // an entry's text, typed
        QCOMPARE(penWidth->currentText(), QStringLiteral("2"));
        QCOMPARE(f.state.PenWidth, std::uint8_t(3));
        QCOMPARE(penWidth->count(), 4);
        // The arrow keys choose entries.
        QTest::keyClick(penWidth, Qt::Key_Down);
        QCOMPARE(f.state.PenWidth, std::uint8_t(4));
        QCOMPARE(penWidth->currentText(), QStringLiteral("4"));
    }

    void fillStyleComesOnlyFromTheList() {
        BrushFixture f;
        BrushForm& form = f.create();
        QComboBox* fillStyle = named<QComboBox>(form, "CmbFillStyle");
        // The fill style box sits in the circle's frame, which has to be showing before its list
        // can be opened.
        QTest::mouseClick(brushButton(form, 2), Qt::LeftButton);
        chooseEntry(fillStyle, 4);
        QCOMPARE(f.canvas.surface.fillStyle(), int(DrawingSurface::DiagonalDown));
        typeIntoBox(fillStyle, QStringLiteral("横線"));
        QCOMPARE(f.canvas.surface.fillStyle(), int(DrawingSurface::DiagonalDown));
        QCOMPARE(fillStyle->count(), 8);
    }

    // Leaving a box whose typed text matches an entry chooses nothing either.
    void typedEntryTextChoosesNothingWhenTheFocusLeaves_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::newRow("pen width") << "CmbPenWidth"
                                   << "4";
        QTest::newRow("fill style") << "CmbFillStyle"
                                    << "網掛け";
    }
    void typedEntryTextChoosesNothingWhenTheFocusLeaves() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        BrushFixture f;
        BrushForm& form = f.create();
        QTest::mouseClick(brushButton(form, 2), Qt::LeftButton); // shows the fill style box
        // Focus events reach widgets only in an active window. Without this the box would never
        // gain the focus, and leaving it would test nothing.
        f.area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.area));
        auto* combo = form.findChild<QComboBox*>(box);
        // Read just before typing and compared afterwards, so the test does not depend on which
        // fill style the canvas starts with.
        const int fillStyle = f.canvas.surface.fillStyle();
        typeOver(combo, typed);
        QTRY_VERIFY(combo->hasFocus());
        // Makes sure that the typed text arrived before the focus moves on; otherwise the
        // unchanged state below would prove nothing.
        QCOMPARE(combo->currentText(), typed);
        f.field("F2R1")->setFocus();
        QTRY_VERIFY(!combo->hasFocus());
        // Both rows are held to both values. The width is still the 1 set on loading, and the box
        // goes on showing the typed text although nothing was chosen.
        QCOMPARE(f.state.PenWidth, std::uint8_t(1));
        QCOMPARE(f.canvas.surface.fillStyle(), fillStyle);
        QCOMPARE(combo->currentText(), typed);
    }

    void boldAndItalicSetTheCanvasFont() {
        BrushFixture f;
        BrushForm& form = f.create();
        QCheckBox* bold = named<QCheckBox>(form, "Check1");
        QTest::mouseClick(brushButton(form, 5), Qt::LeftButton);
        QTest::mouseClick(bold, Qt::LeftButton);
        QCOMPARE(f.canvas.surface.font().weight, 700);
        QVERIFY(!f.canvas.surface.font().italic);
        QTest::mouseClick(named<QCheckBox>(form, "Check2"), Qt::LeftButton);
        QVERIFY(f.canvas.surface.font().italic);
        // The second click unticks the box and must bring the weight back to 400, not merely stop
        // raising it.
        QTest::mouseClick(bold, Qt::LeftButton);
        QCOMPARE(f.canvas.surface.font().weight, 400);
    }

    void fieldsAsTheBrushesReadThem() {
        BrushFixture f;
        BrushForm& form = f.create();
        named<QLineEdit>(form, "F3L2")->setText(QStringLiteral("77"));
        QCOMPARE(form.fieldText(engine::Field::F3L2), QStringLiteral("77"));
        QCOMPARE(form.fieldText(engine::Field::CmbF4S), QStringLiteral("2"));
        form.setFieldText(engine::Field::CmbF4S, QStringLiteral("1"));
        QCOMPARE(named<QComboBox>(form, "CmbF4S")->currentText(), QStringLiteral("1"));
        QVERIFY(!form.isTicked(engine::Field::Check3));
        named<QCheckBox>(form, "Check3")->setChecked(true);
        QVERIFY(form.isTicked(engine::Field::Check3));
    }

    // Each field is the control that carries its name, and no other.
    void eachFieldIsTheControlOfItsName_data() {
        QTest::addColumn<engine::Field>("field");
        QTest::addColumn<QString>("name");
        using engine::Field;
        // The rows hold the fields that carry text. Check3 is a Field too but holds a tick, which
        // isTicked reads.
        const struct {
            Field field;
            const char* name;
        } rows[] = {
            {Field::F0L1, "F0L1"},     {Field::F0L2, "F0L2"},     {Field::F0A1, "F0A1"},
            {Field::F0A2, "F0A2"},     {Field::F2R1, "F2R1"},     {Field::F2R2, "F2R2"},
            {Field::F3N, "F3N"},       {Field::F3L1, "F3L1"},     {Field::F3L2, "F3L2"},
            {Field::F3A1, "F3A1"},     {Field::F3A2, "F3A2"},     {Field::F4N, "F4N"},
            {Field::F4L1, "F4L1"},     {Field::F4L2, "F4L2"},     {Field::F4A1, "F4A1"},
            {Field::F4A2, "F4A2"},     {Field::CmbF4S, "CmbF4S"}, {Field::Text17, "Text17"},
            {Field::Text18, "Text18"}, {Field::Combo4, "Combo4"}, {Field::Text19, "Text19"},
        };
        for (const auto& row : rows)
            QTest::newRow(row.name) << row.field << QString::fromLatin1(row.name);
    }
    void eachFieldIsTheControlOfItsName() {
        QFETCH(engine::Field, field);
        QFETCH(QString, name);
        BrushFixture f;
        BrushForm& form = f.create();
        // No field starts with this text, so finding it in a second field later would mean that
        // two fields share one control.
        const QString written = QStringLiteral("4321");
        form.setFieldText(field, written);
        QWidget* control = named<QWidget>(form, name);
        if (auto* box = qobject_cast<QComboBox*>(control))
            QCOMPARE(box->currentText(), written);
        else
            QCOMPARE(named<QLineEdit>(form, name)->text(), written);
        QCOMPARE(form.fieldText(field), written);
        for (int other = 0; other < engine::FieldCount; ++other)
            if (engine::Field(other) != field)
                QVERIFY(form.fieldText(engine::Field(other)) != written);
        QVERIFY(!form.isTicked(field));
    }

    void fontBoxTakesTheNamesAndTheText() {
        BrushFixture f;
        BrushForm& form = f.create();
        QComboBox* font = named<QComboBox>(form, "Combo4");
        form.addFontNames({QStringLiteral("IPAGothic"), QStringLiteral("IPAMincho")});
        QCOMPARE(font->count(), 2);
        QCOMPARE(font->itemText(1), QStringLiteral("IPAMincho"));
        // This name is not among those added. The box must take it as its text without turning it
        // into an entry.
        form.setFontNameText(QStringLiteral("使用不可フォント"));
        QCOMPARE(form.fieldText(engine::Field::Combo4), QStringLiteral("使用不可フォント"));
        QCOMPARE(font->count(), 2);
        QCOMPARE(named<QComboBox>(form, "CmbF4S")->count(), 0);
    }

    void starStepsWaitForTheCornersField() {
        BrushFixture f;
        BrushForm& form = f.create();
        QComboBox* step = named<QComboBox>(form, "CmbF4S");
        QLineEdit* corners = named<QLineEdit>(form, "F4N");
        QTest::mouseClick(brushButton(form, 4), Qt::LeftButton);
        QCOMPARE(step->count(), 0);
        f.area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.area));
        corners->setFocus(Qt::MouseFocusReason);
        // Tab takes the focus away, which fills the list. For the 5 corners laid out, the steps
        // run up to 2, and 2 does not divide 5, so it is the one entry.
        QTest::keyClick(corners, Qt::Key_Tab);
        QCOMPARE(step->count(), 1);
        QCOMPARE(step->currentText(), QStringLiteral("2"));
    }

    void closingAnnouncesUnloadThenMakesTheFillSolid() {
        BrushFixture f;
        BrushForm& form = f.create();
        // A style other than solid, so that the reset on closing shows. The slot records the style
        // at the moment of the signal: Cross there means that listeners run before the reset, and
        // -1 would mean that no signal came.
        f.canvas.surface.setFillStyle(DrawingSurface::Cross);
        int fillAtUnload = -1;
        connect(&form, &BrushForm::unloaded, this,
                [&] { fillAtUnload = f.canvas.surface.fillStyle(); });
        QPointer<BrushForm> old = &form;
        form.close();
        QCOMPARE(fillAtUnload, int(DrawingSurface::Cross));
        QCOMPARE(f.canvas.surface.fillStyle(), int(DrawingSurface::Solid));
        // The wait runs the event loop, so the form may be deleted after close() has returned. The
        // QPointer turns null at that point, where a plain pointer could not be tested.
        QTRY_VERIFY(old.isNull());
    }
};

// Supplies a main with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestBrushForm)
#include "tst_brushform.moc"
