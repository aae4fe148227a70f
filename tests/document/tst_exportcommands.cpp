#include "ScriptedSeams.h"
#include "bmp/BmpFile.h"
#include "document/ExportCommands.h"
#include "document/FileCommands.h"
#include "vector/SvgWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using document::ExportCommands;
using document::FileCommands;

namespace {

struct Exports {
    CanvasFixture canvas;
    ScriptedDialog dialog;
    RecordingMessages messages;
    FileCommands files{canvas, dialog, messages};
    ExportCommands commands{canvas, dialog, messages};
    QTemporaryDir dir;

    Exports() {
        dialog.setFilter(QStringLiteral("ビットマップ (*.bmp)|*.bmp|"));
        // A red row and a black circle filled in green on the white canvas.
        canvas.stroke(5);
        canvas.surface.setForeColor(engine::Color::rgb(0, 0, 0));
        canvas.surface.setFillColor(engine::Color::rgb(0, 128, 0));
        canvas.surface.setFillStyle(0);
        canvas.surface.circle(QPointF(30, 22), 9);
        canvas.undo.UndoSnapshot();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Exports once, the user confirming `name` in the dialog with pair `filter` chosen.
    void exportAs(const QString& name, int filter = 0, const QString& currentFile = {}) {
        dialog.answers.push_back(name.isEmpty() ? QString() : path(name));
        dialog.chosenFilter = filter;
        commands.exportFile(currentFile);
    }
    QByteArray bytes(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The canvas as Save writes it, read back.
    QImage savedBmp() {
        dialog.answers.push_back(path("saved.bmp"));
        files.saveAs();
        return bmp::readBmp(bytes("saved.bmp"));
    }
};

} // namespace

class TestExportCommands : public QObject {
    Q_OBJECT
  private slots:
    // The dialog is the export's own: its title and types, and the current file's
    // name with the first type's extension, or nothing.
    void dialogProposesTheCurrentFileAsTheFirstType_data() {
        QTest::addColumn<QString>("currentFile");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("no file") << QString() << QString();
        QTest::newRow("bmp") << "/pictures/tile.bmp"
                             << "/pictures/tile.svg";
        QTest::newRow("dots in the name") << "/pictures/tile.v2.BMP"
                                          << "/pictures/tile.v2.svg";
        QTest::newRow("no extension") << "/pictures/tile"
                                      << "/pictures/tile.svg";
    }
    void dialogProposesTheCurrentFileAsTheFirstType() {
        QFETCH(QString, currentFile);
        QFETCH(QString, proposed);
        Exports e;
        e.exportAs(QString(), 0, currentFile);
        QCOMPARE(e.dialog.shown, QStringList{"書き出し"});
        QCOMPARE(e.dialog.proposed, QStringList{proposed});
        QCOMPARE(e.dialog.ownFilters, QStringList{document::ExportFilter.toString()});
        QVERIFY(e.messages.texts.isEmpty());
        QVERIFY(QDir(e.dir.path()).isEmpty());
    }

    // Exporting leaves the current file, and the name and types Open and Save
    // propose, as they were: Save still writes the BMP to its file.
    void exportChangesNeitherTheFileNorSave() {
        Exports e;
        const QImage saved = e.savedBmp();
        QCOMPARE(e.files.FileName, e.path("saved.bmp"));
        e.exportAs("elsewhere.svg", 0, e.files.FileName);
        QCOMPARE(e.files.FileName, e.path("saved.bmp"));
        QCOMPARE(e.dialog.fileName(), e.path("saved.bmp"));
        QCOMPARE(e.dialog.filter, QStringLiteral("ビットマップ (*.bmp)|*.bmp|"));
        e.canvas.stroke(30);
        e.files.save();
        QCOMPARE(e.dialog.shown, QStringList({"save", "書き出し"}));
        const QImage resaved = bmp::readBmp(e.bytes("saved.bmp"));
        QVERIFY(resaved != saved);
        QCOMPARE(resaved, e.canvas.surface.image());
        e.dialog.answers.push_back(QString());
        e.files.saveAs();
        QCOMPARE(e.dialog.proposed.last(), e.path("saved.bmp"));
    }

    // The type is the typed extension when it is one of the three, else the
    // chosen pair's, whose extension the name then gets.
    void writesTheTypeOfTheNameOrTheChosenPair_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("type");
        QTest::newRow("svg as chosen") << "a.svg" << 0 << "a.svg"
                                       << "svg";
        QTest::newRow("pdf without extension") << "b" << 1 << "b.pdf"
                                               << "pdf";
        QTest::newRow("png without extension") << "c" << 2 << "c.png"
                                               << "png";
        QTest::newRow("typed png under svg") << "d.PNG" << 0 << "d.PNG"
                                             << "png";
        QTest::newRow("typed pdf under png") << "e.pdf" << 2 << "e.pdf"
                                             << "pdf";
        QTest::newRow("other extension") << "f.bmp" << 0 << "f.bmp.svg"
                                         << "svg";
    }
    void writesTheTypeOfTheNameOrTheChosenPair() {
        QFETCH(QString, typed);
        QFETCH(int, filter);
        QFETCH(QString, written);
        QFETCH(QString, type);
        Exports e;
        e.exportAs(typed, filter);
        QVERIFY(e.messages.texts.isEmpty());
        QCOMPARE(QDir(e.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{written});
        const QByteArray bytes = e.bytes(written);
        if (type == "svg") {
            QCOMPARE(bytes, vector::svgOf(e.canvas.surface.figures(), QSize(60, 40)));
            QVERIFY(bytes.contains("<svg"));
        } else if (type == "pdf") {
            QVERIFY(bytes.startsWith("%PDF-"));
            QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        } else {
            QVERIFY(bytes.startsWith("\x89PNG"));
        }
    }

    // PNG is the persistent image as Save writes it, pixel for pixel.
    void pngIsTheSavedBmp() {
        Exports e;
        QImage background(60, 40, QImage::Format_RGB32);
        background.fill(qRgb(10, 20, 30));
        background.setPixel(59, 39, qRgb(200, 100, 0));
        e.canvas.surface.setPicture(background);
        e.canvas.stroke(12);
        e.exportAs("p.png");
        const QImage png = QImage::fromData(e.bytes("p.png"), "PNG");
        const QImage bmp = e.savedBmp();
        QVERIFY(!bmp.isNull());
        QCOMPARE(png.size(), bmp.size());
        QCOMPARE(png.convertToFormat(QImage::Format_RGB32),
                 bmp.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(png.pixel(59, 39), qRgb(200, 100, 0));
    }

    // An undone stroke is in no export: the SVG after the undo is the one before
    // the stroke.
    void undoneStrokeIsInNoExport() {
        Exports e;
        e.exportAs("before.svg");
        e.canvas.stroke(33);
        e.exportAs("with.svg");
        e.canvas.undo.UndoRestore();
        e.exportAs("after.svg");
        QVERIFY(e.bytes("with.svg") != e.bytes("before.svg"));
        QCOMPARE(e.bytes("after.svg"), e.bytes("before.svg"));
    }

    // A failed export says why, as Save does, and leaves nothing behind.
    void failureSaysWhy() {
        Exports e;
        e.exportAs("missing/x.svg");
        QCOMPARE(e.messages.texts.size(), 1);
        QCOMPARE(
            e.messages.texts.first(),
            QStringLiteral("「%1」に書き出せませんでした。\n保存先のフォルダーが見つかりません。")
                .arg(QDir::toNativeSeparators(e.path("missing/x.svg"))));
        QVERIFY(QDir(e.dir.path()).isEmpty());
    }

    // Over an existing file: replaced whole, nothing left beside it.
    void replacesAnExistingFile() {
        Exports e;
        QFile old(e.path("x.pdf"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'z'));
        old.close();
        e.exportAs("x.pdf", 1);
        QVERIFY(e.bytes("x.pdf").startsWith("%PDF-"));
        QVERIFY(!e.bytes("x.pdf").contains(QByteArray(100, 'z')));
        QCOMPARE(QDir(e.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"x.pdf"});
    }
};

QTEST_MAIN(TestExportCommands)
#include "tst_exportcommands.moc"
