/*
 * Tests a single level of undo against a real drawing surface. Strokes move the canvas's earlier
 * state from PicNow to PicUndo, and UndoRestore brings it back together with the figures that drew
 * it. Each test builds its own UndoFixture, so no history passes from one test to another. The
 * checks look at the canvas pixels, the stored pictures, the state of the action, and what the
 * figures draw when replayed.
 */
#include "UndoFixture.h"
#include "engine/raster/RasterOutput.h"

#include <QAction>
#include <QApplication>
#include <QTest>

using engine::Color;

namespace {

// What the figures draw on their own, onto a fresh image of the canvas's size.
QImage replayed(const engine::Figures& figures, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels. Black also differs from the white canvas, so figures that
    // failed to restore the background would show up in a comparison.
    image.fill(Qt::black);
    {
        engine::raster::RasterOutput out(image);
        figures.replay(out);
    }
    return image;
}

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
  private slots:
    void oneStrokeThenUndoLeavesBlankCanvas() {
        UndoFixture f;
        f.stroke(5);
        QVERIFY(f.action.isEnabled());
        f.undo.UndoRestore();
        QVERIFY(!f.rowInked(5));
        QCOMPARE(f.surface.image().pixel(0, 0), qRgb(255, 255, 255));
        QVERIFY(!f.action.isEnabled());
        QVERIFY(f.form.PicNow->picture().isNull());
        QVERIFY(f.form.PicUndo->picture().isNull());
        QCOMPARE(f.changes, 1);
    }

    void twoStrokesThenUndoKeepsTheFirst() {
        UndoFixture f;
        f.stroke(5);
        f.stroke(10);
        f.undo.UndoRestore();
        QVERIFY(f.rowInked(5));
        QVERIFY(!f.rowInked(10));
        // One undo uses up the history, although two strokes were made.
        QVERIFY(!f.action.isEnabled());
        // PicNow and PicUndo now hold the same picture, the canvas's.
        QCOMPARE(f.form.PicNow->picture(), f.form.PicUndo->picture());
        QCOMPARE(f.form.PicNow->picture(), f.surface.picture());
    }

    // The second undo must go back to the state after the first one, with row 5 alone, and must
    // not bring back row 10.
    void strokeAfterUndoThenUndoAgain() {
        UndoFixture f;
        f.stroke(5);
        f.stroke(10);
        f.undo.UndoRestore();
        f.stroke(15);
        f.undo.UndoRestore();
        QVERIFY(f.rowInked(5));
        QVERIFY(!f.rowInked(10));
        QVERIFY(!f.rowInked(15));
    }

    void snapshotIsACopyNotAView() {
        UndoFixture f;
        f.stroke(5);
        const QImage recorded = f.form.PicNow->picture();
        // Drawn straight on the surface, so PicNow must still show the canvas from before this
        // line.
        f.surface.line(QPointF(0, 20), QPointF(39, 20), Color::rgb(0, 0, 0));
        QCOMPARE(f.form.PicNow->picture(), recorded);
        // The comparison above would also pass if both images shared the surface's pixels, so the
        // pixel itself is checked too.
        QVERIFY(f.form.PicNow->picture().pixel(20, 20) != qRgb(0, 0, 0));
        // Many snapshots in a row each record the canvas as it then stood.
        for (int y = 21; y < 29; ++y)
            f.stroke(y);
        // The last stroke is at row 28, so PicUndo stops at row 27 and PicNow has both.
        QVERIFY(f.form.PicUndo->picture().pixel(20, 27) == qRgb(0, 0, 0));
        QVERIFY(f.form.PicUndo->picture().pixel(20, 28) != qRgb(0, 0, 0));
        QVERIFY(f.form.PicNow->picture().pixel(20, 28) == qRgb(0, 0, 0));
    }

    // The figures go back with the picture: what they draw is the canvas after
    // the undo, without the undone stroke, from the first stroke on.
    void undoRestoresTheFigures_data() {
        QTest::addColumn<int>("strokes");
        QTest::newRow("first stroke undone") << 1;
        QTest::newRow("second stroke undone") << 2;
        QTest::newRow("fifth stroke undone") << 5;
    }
    void undoRestoresTheFigures() {
        QFETCH(int, strokes);
        UndoFixture f;
        // With 5 strokes this draws rows 2, 5, 8 and 11; with 1 it draws none, and the undo
        // returns to the blank canvas.
        for (int i = 0; i < strokes - 1; ++i)
            f.stroke(2 + 3 * i);
        const QImage before = f.surface.image();
        const std::size_t countBefore = f.surface.figures().count();
        f.stroke(25);
        // Without this, a stroke that recorded no figures would let the count check after the undo
        // pass.
        QVERIFY(f.surface.figures().count() > countBefore);
        f.undo.UndoRestore();
        QCOMPARE(f.surface.figures().count(), countBefore);
        QCOMPARE(f.surface.image(), before);
        QCOMPARE(replayed(f.surface.figures(), f.surface.pixelSize()), before);
        // A stroke after the undo adds to the restored figures.
        f.stroke(27);
        QVERIFY(f.rowInked(27));
        QCOMPARE(replayed(f.surface.figures(), f.surface.pixelSize()), f.surface.image());
    }

    // The background picture under the figures comes back with them.
    void undoKeepsTheBackgroundPictureUnderTheFigures() {
        UndoFixture f;
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(qRgb(0, 0, 255));
        f.surface.setPicture(picture);
        f.stroke(5);
        f.stroke(20);
        f.undo.UndoRestore();
        const QImage shown = f.surface.image();
        // No stroke touches row 2, so the background must show there.
        QCOMPARE(shown.pixel(15, 2), qRgb(0, 0, 255));
        QVERIFY(f.rowInked(5));
        QVERIFY(!f.rowInked(20));
        QCOMPARE(replayed(f.surface.figures(), f.surface.pixelSize()), shown);
    }

    void resetEmptiesHistory() {
        UndoFixture f;
        f.stroke(5);
        f.stroke(10);
        f.undo.UndoReset();
        QVERIFY(!f.action.isEnabled());
        QVERIFY(f.form.PicNow->picture().isNull());
        QVERIFY(f.form.PicUndo->picture().isNull());
        QVERIFY(f.form.figuresNow.isEmpty());
        QVERIFY(f.form.figuresUndo.isEmpty());
    }

    void restoreGivesTheCanvasThePictureSize() {
        UndoFixture f;
        f.stroke(5);
        f.surface.setPicture(QImage()); // something that took no snapshot
        // PicNow still holds the 40 x 30 picture while the canvas shrinks to 10 x 10. The next
        // stroke, at row 2 to fit, makes that picture the one to restore.
        f.surface.setPixelSize(QSize(10, 10));
        f.stroke(2);
        f.undo.UndoRestore();
        QCOMPARE(f.surface.pixelSize(), QSize(40, 30));
        QVERIFY(f.rowInked(5));
    }
};

// Supplies main, which runs the slots. The moc file is included below because the Q_OBJECT class
// is defined in a .cpp file.
QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
