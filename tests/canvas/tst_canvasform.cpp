#include "../engine/RecordingHost.h"
#include "canvas/CanvasForm.h"
#include "engine/Units.h"

#include <QApplication>
#include <QMdiArea>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using engine::DrawingSurface;

namespace {

struct CanvasFixture {
    engine::DrawState state;
    RecordingHost host;
    ScriptedRandom random;
    engine::StrokeCycle strokes{state, random, host};
    QMdiArea area;
    canvas::CanvasForm* form = new canvas::CanvasForm(strokes, area);

    CanvasFixture() {
        area.resize(1200, 1000);
        area.show();
        form->show();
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
        f.host.fields = {{engine::Field::F0L1, "1000"},
                         {engine::Field::F0L2, "0"},
                         {engine::Field::F0A1, "0"},
                         {engine::Field::F0A2, "0"}};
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
        f.host.fields = {{engine::Field::F0L1, "1000"},
                         {engine::Field::F0L2, "0"},
                         {engine::Field::F0A1, "0"},
                         {engine::Field::F0A2, "0"}};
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
