#include "../engine/RecordingHost.h"
#include "canvas/CanvasForm.h"
#include "engine/Units.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

using engine::DrawingSurface;

namespace {

// Notes where the canvas menu was asked for besides counting it.
struct MenuHost : RecordingHost {
    QPoint menuAt;
    void showCanvasMenu(QPoint at) override {
        RecordingHost::showCanvasMenu(at);
        menuAt = at;
    }
};

struct CanvasFixture {
    engine::DrawState state;
    MenuHost host;
    ScriptedRandom random;
    engine::StrokeCycle strokes{state, random, host};
    QMdiArea area;
    canvas::CanvasForm* form = new canvas::CanvasForm(strokes, area);

    CanvasFixture() {
        area.resize(1200, 1000);
        area.show();
        form->show();
    }
    // The line brush's fields for a level line of a fixed `length` in twips.
    void levelLine(const char* length) {
        host.fields = {{engine::Field::F0L1, length},
                       {engine::Field::F0L2, "0"},
                       {engine::Field::F0A1, "0"},
                       {engine::Field::F0A2, "0"}};
    }
};

// The paint events a widget gets and the region they cover.
struct PaintLog : QObject {
    int paints = 0;
    QRegion painted;
    explicit PaintLog(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
    bool covers(const QRect& rect) const { return (QRegion(rect) - painted).isEmpty(); }
    // Whether every pixel of `image` other than `background` was painted.
    bool coversInk(const QImage& image, QRgb background) const {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != background && !painted.contains(QPoint(x, y)))
                    return false;
        return true;
    }
};

// A canvas shown on screen with the line brush at a fixed length of about 20
// pixels, level.
struct DragFixture : CanvasFixture {
    QWidget* pic = form->Picture1;
    QRgb back = 0;
    DragFixture() {
        levelLine("300");
        back = form->surface().view().pixel(0, 0);
        QVERIFY(QTest::qWaitForWindowExposed(&area));
    }
    // The pixels a move to `at` inks: the figure drawn there on its own.
    QRect figureAt(QPoint at) {
        const QImage before = form->surface().image();
        QTest::mouseMove(pic, at);
        const QImage after = form->surface().image();
        QRect changed;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        return changed;
    }
};

} // namespace

class TestCanvasForm : public QObject {
    Q_OBJECT
  private slots:
    void loadsAsTenThousandCanvas() {
        CanvasFixture f;
        QCOMPARE(f.form->windowTitle(), QStringLiteral("キャンバス"));
        QCOMPARE(f.form->surface().fillStyle(), int(DrawingSurface::DiagonalCross));
        QCOMPARE(f.form->surface().backColor(),
                 engine::Color::system(engine::Color::ActiveCaptionText));
        QCOMPARE(f.form->surface().scaleMode(), DrawingSurface::ScaleMode::User);
    }

    void fittingMakesTheSurfaceFillTheWindow_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("10000") << 10000;
        QTest::newRow("5000") << 5000;
    }
    void fittingMakesTheSurfaceFillTheWindow() {
        QFETCH(int, size);
        CanvasFixture f;
        if (size != 10000)
            f.form->fitCanvas(size); // 10000 is what the window loads with
        const int outer = engine::units::twipsToPixels(size);
        QCOMPARE(f.form->size(), QSize(outer, outer));
        DrawingSurface& s = f.form->surface();
        const QSize inner = f.form->widget()->size();
        QVERIFY(inner.width() < outer && inner.height() < outer);
        QCOMPARE(s.pixelSize(), inner);
        QCOMPARE(f.form->Picture1->size(), inner);
        // (0, 0) at the top left, (S, S) at the bottom right; units a little under a twip.
        QCOMPARE(s.toUnits(QPointF(0, 0)), QPointF(0, 0));
        QVERIFY(qAbs(s.toUnits(QPointF(inner.width(), inner.height())).x() - size) < 1e-6);
        QVERIFY(qAbs(s.toUnits(QPointF(inner.width(), inner.height())).y() - size) < 1e-6);
        QVERIFY(s.scaleWidth() > 0 && qAbs(s.scaleWidth() - size) < 1e-6);
        // The caption takes height, so a vertical unit is shorter on screen than a horizontal one.
        QVERIFY(s.toUnits(QPointF(1, 1)).y() > s.toUnits(QPointF(1, 1)).x());
        // The same length is a tenth of the 5000 canvas and a twentieth of the 10000 one.
        QVERIFY(qAbs(s.xToPixels(500) - inner.width() * 500.0 / size) < 1e-6);
    }

    void newCanvasFitsAgainAfterLargePicture() {
        CanvasFixture f;
        DrawingSurface& s = f.form->surface();
        QImage big(900, 800, QImage::Format_RGB32);
        big.fill(Qt::red);
        s.setPicture(big);
        f.form->Picture1->refresh();
        QCOMPARE(s.pixelSize(), QSize(900, 800));
        QCOMPARE(f.form->Picture1->size(), QSize(900, 800));

        f.form->fileNew(5000);
        QCOMPARE(s.pixelSize(), f.form->widget()->size());
        QCOMPARE(f.form->Picture1->size(), f.form->widget()->size());
        QVERIFY(s.picture().isNull());
        QCOMPARE(s.image().pixel(10, 10),
                 engine::Color::system(engine::Color::ActiveCaptionText).resolve().rgb());
    }

    // A drag with the mouse on the widget reaches the stroke cycle in canvas units.
    void dragOnPictureDrawsInCanvasUnits() {
        CanvasFixture f;
        f.levelLine("1000");
        QWidget* pic = f.form->Picture1;
        const QRgb back = f.form->surface().view().pixel(0, 0);
        QTest::mousePress(pic, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(pic, QPoint(120, 100));
        QTest::mouseRelease(pic, Qt::LeftButton, {}, QPoint(120, 100));
        QCOMPARE(f.host.snapshots, 1);
        const QRect ink = inkBounds(f.form->surface().image(), back);
        QCOMPARE(ink.top(), 100);
        QCOMPARE(ink.height(), 1);
        QCOMPARE(ink.center().x(), 120);
        const double expected = f.form->surface().xToPixels(1000);
        QVERIFY(qAbs(ink.width() - 1 - expected) <= 1.0);
    }

    // A modal window took the left release: the canvas ends the stroke at its next
    // event, as that release would have, and draws no more.
    void leftReleaseThatWentElsewhereEndsTheStroke_data() {
        QTest::addColumn<bool>("nextIsPress");
        QTest::newRow("a move without the button") << false;
        QTest::newRow("the next press") << true;
    }
    void leftReleaseThatWentElsewhereEndsTheStroke() {
        QFETCH(bool, nextIsPress);
        CanvasFixture f;
        f.levelLine("1000");
        QWidget* pic = f.form->Picture1;
        const QRgb back = f.form->surface().view().pixel(0, 0);
        QTest::mousePress(pic, Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(f.host.snapshots, 0);
        const QPoint at(150, 200);
        if (nextIsPress) {
            QTest::mousePress(pic, Qt::LeftButton, {}, at);
        } else {
            QMouseEvent move(QEvent::MouseMove, at, pic->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(pic, &move);
        }
        QCOMPARE(f.host.snapshots, 1);
        QCOMPARE(f.state.Drawing, nextIsPress);
        QVERIFY(inkBounds(f.form->surface().image(), back).isNull());
    }

    // Moves faster than the display's frames are repainted together, at most once a
    // frame, and every figure of the drag reaches the screen.
    void dragRepaintsAtMostOncePerFrame() {
        DragFixture f;
        QTest::mousePress(f.pic, Qt::LeftButton, {}, QPoint(100, 100));
        PaintLog log(f.pic);
        QElapsedTimer clock;
        clock.start();
        const int moves = 80;
        for (int i = 0; i < moves; ++i) {
            QTest::mouseMove(f.pic, QPoint(60 + 4 * i, 100 + i % 7));
            QTest::qWait(1);
        }
        const std::int64_t frames =
            clock.nsecsElapsed() / f.form->Picture1->frameInterval().count() + 1;
        QVERIFY2(log.paints <= frames,
                 qPrintable(QStringLiteral("%1 paints in %2 frames").arg(log.paints).arg(frames)));
        QTest::mouseRelease(f.pic, Qt::LeftButton, {}, QPoint(60 + 4 * (moves - 1), 100));
        QCoreApplication::processEvents();
        QVERIFY(log.coversInk(f.form->surface().image(), f.back));
    }

    // A figure drawn within a frame of the last repaint waits for the next frame,
    // but no longer: the release paints it at once, and in a pause of the drag the
    // next frame does.
    void figureWaitingForTheFrameIsPainted_data() {
        QTest::addColumn<bool>("release");
        QTest::newRow("at the release") << true;
        QTest::newRow("in a pause of the drag") << false;
    }
    void figureWaitingForTheFrameIsPainted() {
        QFETCH(bool, release);
        DragFixture f;
        QTest::mousePress(f.pic, Qt::LeftButton, {}, QPoint(100, 100));
        f.figureAt(QPoint(100, 100)); // painted at once after a quiet frame
        QCoreApplication::processEvents();
        PaintLog log(f.pic);
        const QRect last = f.figureAt(QPoint(300, 200));
        QVERIFY(!last.isEmpty());
        if (release) {
            QTest::mouseRelease(f.pic, Qt::LeftButton, {}, QPoint(300, 200));
            QCoreApplication::processEvents();
            QVERIFY(log.covers(last));
        } else {
            QTRY_VERIFY(log.covers(last));
        }
    }

    // A click gives the canvas the keyboard; then the menu key and Shift+F10 open
    // its menu as a right press does: at the pointer while it is over the canvas,
    // else in the middle of what the window shows of it, and a stroke under way
    // ends there.
    void keyboardOpensTheCanvasMenu_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("pointerOver");
        QTest::addColumn<QSize>("picture");
        const QSize fitting; // the canvas as it loads
        const QSize large(900, 800);
        const int menu = Qt::Key_Menu, f10 = Qt::Key_F10;
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier;
        QTest::newRow("menu key, pointer over") << menu << none << true << fitting;
        QTest::newRow("menu key, pointer away") << menu << none << false << fitting;
        QTest::newRow("Shift+F10, pointer over") << f10 << shift << true << fitting;
        QTest::newRow("Shift+F10, pointer away") << f10 << shift << false << fitting;
        QTest::newRow("menu key, pointer away, large picture") << menu << none << false << large;
    }
    void keyboardOpensTheCanvasMenu() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, pointerOver);
        QFETCH(QSize, picture);
        CanvasFixture f;
        f.levelLine("1000");
        QVERIFY(QTest::qWaitForWindowExposed(&f.area));
        QWidget* pic = f.form->Picture1;
        if (picture.isValid()) {
            QImage image(picture, QImage::Format_RGB32);
            image.fill(Qt::white);
            f.form->surface().setPicture(image);
            f.form->refresh();
        }
        const QPoint press(120, 90);
        QTest::mousePress(pic, Qt::LeftButton, {}, press);
        QVERIFY(pic->hasFocus());
        QCursor::setPos(pointerOver ? pic->mapToGlobal(QPoint(200, 150))
                                    : f.area.mapToGlobal(QPoint(1100, 950)));
        QCoreApplication::processEvents();
        QVERIFY(f.state.Drawing);

        QTest::keyClick(pic, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.host.menusShown, 1);
        QWidget* client = f.form->widget();
        const QPoint expected = pointerOver ? pic->mapToGlobal(QPoint(200, 150))
                                            : client->mapToGlobal(client->rect().center());
        QCOMPARE(f.host.menuAt, expected);
        QVERIFY(!f.state.Drawing);
        QTest::keyClick(pic, Qt::Key_F10);
        QTest::keyClick(pic, Qt::Key_Menu, Qt::ControlModifier);
        QCOMPARE(f.host.menusShown, 1);
    }

    void closingAnnouncesUnload() {
        CanvasFixture f;
        QSignalSpy unloaded(f.form, &canvas::CanvasForm::unloaded);
        QPointer<canvas::CanvasForm> form = f.form;
        form->close();
        QCOMPARE(unloaded.count(), 1);
        QTRY_VERIFY(form.isNull());
    }
};

QTEST_MAIN(TestCanvasForm)
#include "tst_canvasform.moc"
