#include "ScriptedSeams.h"
#include "document/EditCommands.h"
#include "vector/SvgWriter.h"

#include <QTest>

using document::EditCommands;
using engine::Color;

// Lets a Color travel through a QtTest data column and QFETCH. The macro has to stand at global
// scope and before the first use of the type as a column.
Q_DECLARE_METATYPE(engine::Color)

namespace {

struct Edits {
    CanvasFixture canvas;
    ScriptedClipboard clipboard;
    RecordingPrinter printer;
    RecordingMessages messages;
    RecordingLauncher launcher;
    EditCommands commands{canvas, canvas.undo, {clipboard, printer, messages, launcher}};

    QImage image() { return canvas.surface.image(); }
};

// A new QImage holds uninitialised pixels, so the fill is needed before any comparison.
QImage picture(QSize size, QColor colour) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

} // namespace

class TestEditCommands : public QObject {
    Q_OBJECT
  private slots:
    void printShowsTheStrokesOnTheBackground() {
        Edits e;
        e.canvas.stroke(5);
        e.commands.print(QString());
        QCOMPARE(e.printer.pages.size(), 1);
        // The recording printer starts each page black, so equality with the white canvas shows
        // that the command paints the background too and not just the strokes.
        QCOMPARE(e.printer.pages.first(), e.image());
        QCOMPARE(e.printer.pages.first().pixel(30, 5), qRgb(255, 0, 0));
        QCOMPARE(e.printer.pages.first().pixel(30, 6), qRgb(255, 255, 255));
        QVERIFY(e.messages.texts.isEmpty());
    }

    void printShowsOpenedPictureWithLaterStrokes() {
        Edits e;
        e.canvas.surface.setPicture(picture(QSize(60, 40), Qt::blue));
        e.canvas.surface.line(QPointF(0, 9), QPointF(59, 9), engine::Color::rgb(255, 0, 0));
        e.commands.print(QString());
        const QImage page = e.printer.pages.first();
        QCOMPARE(page.pixel(30, 9), qRgb(255, 0, 0));
        QCOMPARE(page.pixel(30, 20), qRgb(0, 0, 255));
    }

    void printFailureSaysPrinterNotFound() {
        Edits e;
        e.printer.works = false;
        const QImage before = e.image();
        e.commands.print(QString());
        QCOMPARE(e.messages.titles, QStringList({"Veltrane"}));
        QCOMPARE(e.messages.texts, QStringList({"プリンタが見つかりません"}));
        QCOMPARE(e.image(), before);
        // No stroke was made and the fixture starts with the action disabled, so an enabled action
        // here would mean that printing had recorded a snapshot.
        QVERIFY(!e.canvas.action.isEnabled());
    }

    void printTitlesTheJobWithTheFileName_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("title");
        QTest::newRow("unsaved picture") << QString() << "Veltrane";
        QTest::newRow("saved picture") << "/home/user/絵/猫.bmp"
                                       << "猫.bmp";
    }
    void printTitlesTheJobWithTheFileName() {
        QFETCH(QString, fileName);
        QFETCH(QString, title);
        Edits e;
        e.commands.print(fileName);
        QCOMPARE(e.printer.titles, QStringList({title}));
    }

    void copyThenPasteKeepsTheLookAndRecordsASnapshot() {
        Edits e;
        e.canvas.stroke(5);
        QImage recorded = e.canvas.form.PicNow->picture();
        e.commands.copy();
        QCOMPARE(e.clipboard.clears, 1);
        QCOMPARE(e.clipboard.held, e.image());
        QCOMPARE(e.canvas.form.PicNow->picture(), recorded); // Copy records nothing
        const QImage before = e.image();
        // The stroke's snapshot may have left the action enabled. Switching it off makes the check
        // after the paste prove that the paste itself recorded a snapshot.
        e.canvas.action.setEnabled(false);
        e.commands.paste();
        QCOMPARE(e.image(), before);
        QCOMPARE(e.canvas.surface.picture(), e.clipboard.held);
        QVERIFY(e.canvas.action.isEnabled());
        // The paste's snapshot moves the earlier PicNow into PicUndo, so undoing would lead back
        // to the canvas as the stroke left it.
        QCOMPARE(e.canvas.form.PicUndo->picture(), recorded);
    }

    // Copy and Cut offer the figures copied as SVG beside the bitmap: the
    // document of the canvas as it was copied, whatever is drawn after.
    void copiedSvgIsTheCanvasAsCopied_data() {
        QTest::addColumn<bool>("cut");
        QTest::newRow("copy") << false;
        QTest::newRow("cut") << true;
    }
    void copiedSvgIsTheCanvasAsCopied() {
        QFETCH(bool, cut);
        Edits e;
        e.canvas.stroke(5);
        e.canvas.stroke(9);
        // Taken before the command runs, because Cut empties the canvas and its figures with it.
        const QByteArray expected = vector::svgOf(e.canvas.surface.figures(), QSize(60, 40));
        cut ? e.commands.cut() : e.commands.copy();
        QVERIFY(e.clipboard.svg);
        // The clipboard holds a function that makes the SVG on demand. This later stroke would
        // show up in its result if the function read the live surface instead of the figures kept
        // at the copy.
        e.canvas.stroke(20);
        QVERIFY(vector::svgOf(e.canvas.surface.figures(), QSize(60, 40)) != expected);
        QCOMPARE(e.clipboard.svg(), expected);
        QVERIFY(expected.contains("<svg"));
    }

    void pasteTakesThePicturesSize() {
        Edits e;
        e.clipboard.held = picture(QSize(90, 20), Qt::green);
        e.commands.paste();
        QCOMPARE(e.canvas.surface.pixelSize(), QSize(90, 20));
        // Column 80 lies outside the original 60 pixel width, so green there shows that the
        // surface really grew.
        QCOMPARE(e.image().pixel(80, 10), qRgb(0, 255, 0));
    }

    void strokeCutUndoBringsTheCanvasBack() {
        Edits e;
        e.canvas.stroke(5);
        const QImage drawn = e.image();
        e.commands.cut();
        QVERIFY(!e.canvas.rowInked(5));
        QCOMPARE(e.image().pixel(0, 0), qRgb(255, 255, 255));
        QVERIFY(e.canvas.action.isEnabled());
        e.canvas.undo.UndoRestore();
        QCOMPARE(e.image(), drawn);
        // Undo brings back the canvas but leaves the clipboard alone, so the cut picture can still
        // be pasted.
        QCOMPARE(e.clipboard.held, drawn);
    }

    void clearEmptiesAndCanBeUndone() {
        Edits e;
        e.canvas.surface.setPicture(picture(QSize(60, 40), Qt::blue));
        e.canvas.stroke(5);
        e.commands.clear();
        QVERIFY(e.canvas.surface.picture().isNull());
        QCOMPARE(e.image().pixel(30, 20), qRgb(255, 255, 255));
        e.canvas.undo.UndoRestore();
        QVERIFY(e.canvas.rowInked(5));
    }

    // The colour goes under the background picture, whose clear half shows it;
    // the strokes since the picture go, and the history stays as it was.
    void backgroundColourRefillsUnderThePictureAndRecordsNothing_data() {
        QTest::addColumn<Color>("colour");
        QTest::newRow("a picked colour") << Color::rgb(0, 255, 0);
        QTest::newRow("the main colour's start, a system colour") << Color::system(Color::MenuText);
    }
    void backgroundColourRefillsUnderThePictureAndRecordsNothing() {
        QFETCH(Color, colour);
        Edits e;
        QImage leftHalfBlue(60, 40, QImage::Format_ARGB32);
        leftHalfBlue.fill(Qt::transparent);
        // Columns 0 to 29 become opaque blue, since qRgb sets full alpha, and columns 30 to 59
        // stay transparent. Below, x = 10 therefore samples the picture and x = 45 the colour
        // under it.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 30; ++x)
                leftHalfBlue.setPixel(x, y, qRgb(0, 0, 255));
        e.canvas.surface.setPicture(leftHalfBlue);
        e.canvas.stroke(5);
        const QImage recorded = e.canvas.form.PicNow->picture();
        const int changes = e.canvas.changes;

        e.commands.makeBackgroundColor(colour);
        QCOMPARE(e.canvas.surface.backColor(), colour); // a reference stays one
        const QRgb shown = colour.resolve().rgb();
        // Row 5 carried the red stroke across both halves; blue here and the new colour at x = 45
        // show that it is gone from each.
        QCOMPARE(e.image().pixel(10, 5), qRgb(0, 0, 255));
        QCOMPARE(e.image().pixel(45, 5), shown);
        QCOMPARE(e.image().pixel(45, 30), shown);
        QVERIFY(!e.canvas.rowInked(5));
        QCOMPARE(e.canvas.changes, changes + 1);
        QCOMPARE(e.canvas.form.PicNow->picture(), recorded);
        // The single stroke made one snapshot, which leaves PicUndo empty. A second snapshot by
        // the command would have filled it.
        QVERIFY(e.canvas.form.PicUndo->picture().isNull());
        QVERIFY(e.canvas.action.isEnabled());
    }

    void pasteWithOnlyTextChangesNothing() {
        Edits e;
        e.canvas.stroke(5);
        // The scripted clipboard's hasBitmap looks at the held image alone, so text leaves it
        // false and the paste has nothing to take.
        e.clipboard.text = "just words";
        const QImage before = e.image();
        const QImage recorded = e.canvas.form.PicNow->picture();
        e.canvas.action.setEnabled(false);
        e.commands.paste();
        QCOMPARE(e.image(), before);
        QCOMPARE(e.canvas.form.PicNow->picture(), recorded);
        QVERIFY(!e.canvas.action.isEnabled());
    }

    void viewerEmptiesAClipboardWithoutBitmap_data() {
        QTest::addColumn<bool>("bitmap");
        QTest::newRow("text only: emptied") << false;
        QTest::newRow("bitmap: left alone") << true;
    }
    void viewerEmptiesAClipboardWithoutBitmap() {
        QFETCH(bool, bitmap);
        Edits e;
        if (bitmap)
            e.clipboard.held = picture(QSize(4, 4), Qt::red);
        else
            e.clipboard.text = "words";
        e.commands.startViewer();
        // One clear for the text-only row, none when a bitmap is held.
        QCOMPARE(e.clipboard.clears, bitmap ? 0 : 1);
        QCOMPARE(e.clipboard.hasBitmap(), bitmap);
        QCOMPARE(e.launcher.started.size(), 1);
        // Only the end is compared, as the program may be started with a directory in front of its
        // name.
        QVERIFY(e.launcher.started.first().endsWith("veltrane-clipview"));
    }

    void viewerThatCannotStartChangesNothingElse() {
        Edits e;
        e.launcher.works = false;
        e.clipboard.held = picture(QSize(4, 4), Qt::red);
        const QImage before = e.image();
        e.commands.startViewer();
        QCOMPARE(e.image(), before);
        // A failed start is silent, unlike a failed print, which shows a message.
        QVERIFY(e.messages.texts.isEmpty());
        QVERIFY(e.clipboard.hasBitmap());
    }
};

QTEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
