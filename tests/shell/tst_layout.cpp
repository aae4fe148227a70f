// The panels as start-up lays them out, measured in pixels on the real forms at
// 96 dots per inch (15 twips a pixel), and their texts shown whole in the fonts
// the widgets really draw with.
#include "ShellFixture.h"
#include "brushpanel/BrushForm.h"
#include "canvas/CanvasForm.h"
#include "engine/Units.h"
#include "palette/PaletteForm.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMdiArea>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionTitleBar>
#include <QTest>

using shell::MainMDI;

namespace {

QMdiSubWindow* panel(MainMDI& window, const QString& name) {
    if (name == "PaletteForm")
        return &window.paletteForm();
    if (name == "BrushForm")
        return &window.brushForm();
    return &window.canvasForm();
}

// Where a text of `widget` is drawn and how wide it is in the widget's font; an
// empty rectangle for widgets without a text of their own.
struct DrawnText {
    QString text;
    QRect room;
};

DrawnText drawnText(QWidget* widget) {
    const QFontMetrics metrics(widget->font());
    if (auto* label = qobject_cast<QLabel*>(widget))
        return {label->text(), label->contentsRect()};
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        // The style sizes the title's rectangle from the text; what may cut it is
        // the right edge of the box.
        QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                   QStyle::SC_GroupBoxLabel, box);
        title.setRight(box->rect().right());
        return {box->title(), title};
    }
    auto* check = qobject_cast<QCheckBox*>(widget);
    auto* radio = qobject_cast<QRadioButton*>(widget);
    if (check || radio) {
        auto* button = static_cast<QAbstractButton*>(widget);
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QStyle::SubElement contents =
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
        return {button->text(), button->style()->subElementRect(contents, &option, button)};
    }
    return {};
}

// Every text on view in `window` whose width in its widget's font is more than
// the room its widget gives it, or that reaches past the window's client area.
QStringList cutTexts(QMdiSubWindow& window) {
    QStringList cut;
    QWidget* client = window.widget();
    for (QWidget* widget : client->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(client))
            continue;
        const DrawnText drawn = drawnText(widget);
        if (drawn.text.isEmpty())
            continue;
        const int width = QFontMetrics(widget->font()).horizontalAdvance(drawn.text);
        const int right = widget->mapTo(client, drawn.room.topLeft()).x() + width;
        if (width > drawn.room.width() || right > client->width())
            cut << QStringLiteral("%1 (%2 px of text, %3 px of room)")
                       .arg(drawn.text)
                       .arg(width)
                       .arg(drawn.room.width());
    }
    return cut;
}

// The box around the pixels of `image` within `area` that stand out from their
// row there, whose most common colour is taken for the ground.
QRect inkBox(const QImage& image, const QRect& area) {
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QHash<QRgb, int> counts;
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
        const QRgb ground = std::max_element(counts.cbegin(), counts.cend()).key();
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAbs(qRed(p) - qRed(ground)) + qAbs(qGreen(p) - qGreen(ground)) +
                    qAbs(qBlue(p) - qBlue(ground)) >
                60)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Where the text of a caption is drawn, left of the close box and inside the
// frame.
QRect captionText(QMdiSubWindow& window) {
    const int captionBottom = window.widget()->geometry().top();
    const int closeBoxLeft = window.width() - captionBottom;
    return inkBox(window.grab().toImage(), QRect(6, 4, closeBoxLeft - 8, captionBottom - 6));
}

int captionTextWidth(QMdiSubWindow& window) {
    return captionText(window).width();
}

// Width over height of `text` as drawn, in `font` made large: what a caption
// showing all of `text` shows at any size.
double drawnAspect(const QString& text, QFont font) {
    font.setPixelSize(60);
    QImage image(QFontMetrics(font).horizontalAdvance(text) + 40, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    const QRect ink = inkBox(image, image.rect());
    return double(ink.width()) / ink.height();
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        if (engine::units::twipsPerPixel() != 15)
            QSKIP("the pixel figures below are for 96 dots per inch");
    }

    // Outer rectangles in the workspace, client sizes where the layout gives them
    // (-1: the window system's frame decides). Palette: client 1005 × 5910 twips
    // with 4 px borders; brush panel: client 2340 × 4620; canvas: 10000 square.
    void panelsStandAsLaidOut_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<QSize>("client");
        QTest::newRow("palette") << "PaletteForm" << QRect(0, 0, 75, -1) << QSize(67, 394);
        QTest::newRow("brush panel") << "BrushForm" << QRect(75, 0, 164, -1) << QSize(156, 308);
        QTest::newRow("canvas") << "CanvasForm" << QRect(239, 0, 667, 667) << QSize(-1, -1);
    }
    void panelsStandAsLaidOut() {
        QFETCH(QString, window);
        QFETCH(QRect, outer);
        QFETCH(QSize, client);
        ShellFixture s;
        s.window.showMaximized();
        QMdiSubWindow* form = panel(s.window, window);
        const QRect measured = form->geometry();
        QCOMPARE(measured.topLeft(), outer.topLeft());
        QCOMPARE(measured.width(), outer.width());
        if (outer.height() >= 0)
            QCOMPARE(measured.height(), outer.height());
        if (client.width() >= 0)
            QCOMPARE(form->widget()->size(), client);
    }

    // Positions within the parent and sizes, from the twips of the layout; -1
    // where the layout leaves the figure to the control.
    void controlsStandAsLaidOut_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QSize>("size");
        const auto row = [](const char* window, const char* control, QPoint position, QSize size) {
            QTest::addRow("%s", control)
                << QString::fromLatin1(window) << QString::fromLatin1(control) << position << size;
        };
        const QPoint anywhere(-1, -1);
        const QSize ownSize(-1, -1);
        row("PaletteForm", "Frame1", {0, 0}, {65, 393});           // 975 × 5895
        row("PaletteForm", "MainColor", {8, 16}, {25, 49});        // 120, 240; 375 × 735
        row("PaletteForm", "SubColor", {32, 16}, {25, 49});        // 480, 240
        row("PaletteForm", "PicPalette(0)", {8, 72}, {25, 25});    // 120, 1080; 375 square
        row("PaletteForm", "PicPalette(15)", {32, 240}, {25, 25}); // 480, 3600
        row("PaletteForm", "Label1", {8, 272}, ownSize);           // 120, 4080
        row("PaletteForm", "VScrollR", {8, 288}, {17, 97});        // 120, 4320; 255 × 1455
        row("PaletteForm", "VScrollG", {24, 288}, {17, 97});       // 360
        row("PaletteForm", "VScrollB", {40, 288}, {17, 97});       // 600
        row("BrushForm", "Frame2", {0, 0}, {153, 137});            // 2295 × 2055
        row("BrushForm", "CmdBrushType(0)", anywhere, {41, 41});   // 615 square
        row("BrushForm", "CmdBrushType(5)", anywhere, {41, 41});
        row("BrushForm", "FrmPen(0)", {0, 144}, {153, 161}); // top 2160, 2295 × 2415
        row("BrushForm", "FrmPen(2)", {0, 144}, {153, 121}); // 1815 high
        row("BrushForm", "FrmPen(3)", {0, 144}, {153, 209}); // 3135
        row("BrushForm", "FrmPen(4)", {0, 144}, {153, 233}); // 3495
        row("BrushForm", "FrmPen(5)", {0, 144}, {153, 185}); // 2775
    }
    void controlsStandAsLaidOut() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QPoint, position);
        QFETCH(QSize, size);
        ShellFixture s;
        s.window.showMaximized();
        auto* widget = panel(s.window, window)->findChild<QWidget*>(control);
        QVERIFY(widget);
        if (position.x() >= 0)
            QCOMPARE(widget->pos(), position);
        if (size.width() >= 0)
            QCOMPARE(widget->size(), size);
    }

    // Each settings frame as its brush shows it, the palette and the canvas.
    // A caption too long for its window is cut, but the room of the icon the
    // tool windows do not show goes to the title: the narrow palette shows the
    // beginning of its name, not an ellipsis alone.
    void narrowCaptionShowsTheBeginningOfItsTitle() {
        ShellFixture s;
        s.window.showMaximized();
        s.window.canvasForm().activateWindow();
        QMdiSubWindow& palette = s.window.paletteForm();
        const int ellipsis = palette.fontMetrics().horizontalAdvance(QChar(0x2026));
        const int width = captionTextWidth(palette);
        QVERIFY2(width > ellipsis + 4,
                 qPrintable(QStringLiteral("%1 px of caption text, %2 px an ellipsis")
                                .arg(width)
                                .arg(ellipsis)));
    }

    // Every caption shows its whole title: the text drawn there has the shape of
    // the title in the caption font, not of the title's start and an ellipsis.
    void captionsAreShownWhole_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("palette") << "PaletteForm" << QStringLiteral("パレット");
        QTest::newRow("brush panel") << "BrushForm" << QStringLiteral("ブラシ");
        QTest::newRow("canvas") << "CanvasForm" << QStringLiteral("キャンバス");
    }
    void captionsAreShownWhole() {
        QFETCH(QString, window);
        QFETCH(QString, title);
        ShellFixture s;
        s.window.showMaximized();
        QMdiSubWindow* form = panel(s.window, window);
        // Another window active, so this caption shows dark text on a light bar.
        QMdiSubWindow* other = form == &s.window.canvasForm()
                                   ? static_cast<QMdiSubWindow*>(&s.window.paletteForm())
                                   : &s.window.canvasForm();
        s.window.mdiArea()->setActiveSubWindow(other);
        QCOMPARE(form->windowTitle(), title);
        const QRect text = captionText(*form);
        QVERIFY(!text.isEmpty());
        // It ends in a letter, which stands as high as the text, not in an
        // ellipsis, whose dots stand short.
        const QImage caption = form->grab().toImage();
        const QRect end = inkBox(caption, QRect(text.right() - text.height() * 3 / 5, text.top(),
                                                text.height() * 3 / 5 + 1, text.height()));
        QVERIFY2(end.height() * 2 >= text.height(), "the caption ends in an ellipsis");
        const double shown = double(text.width()) / text.height();
        const double whole = drawnAspect(title, QApplication::font("QMdiSubWindowTitleBar"));
        QVERIFY2(shown > 0.8 * whole && shown < 1.25 * whole,
                 qPrintable(QStringLiteral("the caption's text is %1 x %2 px, the title's shape %3")
                                .arg(text.width())
                                .arg(text.height())
                                .arg(whole)));
        // Still legible: shrunk to no less than two thirds of the height the
        // desktop's caption font gives the title.
        const QRect desktop =
            QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).tightBoundingRect(title);
        QVERIFY2(text.height() * 3 >= desktop.height() * 2,
                 qPrintable(QStringLiteral("%1 px high, %2 px in the desktop's caption font")
                                .arg(text.height())
                                .arg(desktop.height())));
    }

    void textsAreShownWhole_data() {
        QTest::addColumn<int>("brush");
        for (int brush = 0; brush < engine::BrushCount; ++brush)
            QTest::addRow("brush %d", brush) << brush;
    }
    void textsAreShownWhole() {
        QFETCH(int, brush);
        ShellFixture s;
        s.window.showMaximized();
        brushpanel::BrushForm& form = s.window.brushForm();
        QTest::mouseClick(named<QPushButton>(form, brushButton(brush)), Qt::LeftButton);
        const QStringList cut =
            cutTexts(form) + cutTexts(s.window.paletteForm()) + cutTexts(s.window.canvasForm());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
