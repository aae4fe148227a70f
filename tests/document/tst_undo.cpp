#include "UndoFixture.h"

#include <QAction>
#include <QApplication>
#include <QTest>

using engine::Color;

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
        QVERIFY(!f.action.isEnabled());
        // PicNow and PicUndo now hold the same picture, the canvas's.
        QCOMPARE(f.form.PicNow->picture(), f.form.PicUndo->picture());
        QCOMPARE(f.form.PicNow->picture(), f.surface.picture());
    }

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
        f.surface.line(QPointF(0, 20), QPointF(39, 20), Color::rgb(0, 0, 0));
        QCOMPARE(f.form.PicNow->picture(), recorded);
        QVERIFY(f.form.PicNow->picture().pixel(20, 20) != qRgb(0, 0, 0));
        // Many snapshots in a row each record the canvas as it then stood.
        for (int y = 21; y < 29; ++y)
            f.stroke(y);
        QVERIFY(f.form.PicUndo->picture().pixel(20, 27) == qRgb(0, 0, 0));
        QVERIFY(f.form.PicUndo->picture().pixel(20, 28) != qRgb(0, 0, 0));
        QVERIFY(f.form.PicNow->picture().pixel(20, 28) == qRgb(0, 0, 0));
    }

    void resetEmptiesHistory() {
        UndoFixture f;
        f.stroke(5);
        f.stroke(10);
        f.undo.UndoReset();
        QVERIFY(!f.action.isEnabled());
        QVERIFY(f.form.PicNow->picture().isNull());
        QVERIFY(f.form.PicUndo->picture().isNull());
    }

    void restoreGivesTheCanvasThePictureSize() {
        UndoFixture f;
        f.stroke(5);
        f.surface.setPicture(QImage()); // something that took no snapshot
        f.surface.setPixelSize(QSize(10, 10));
        f.stroke(2);
        f.undo.UndoRestore();
        QCOMPARE(f.surface.pixelSize(), QSize(40, 30));
        QVERIFY(f.rowInked(5));
    }
};

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
