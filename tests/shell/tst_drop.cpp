// Files dropped onto the main window: a BMP opens as if confirmed in the Open
// dialog, anything else is refused without a word.
#include "ShellFixture.h"
#include "bmp/BmpFile.h"
#include "document/FileCommands.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMdiArea>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// A 40 x 30 picture, blue with a red top left quarter.
QImage drawnPicture() {
    // The red quarter makes the picture asymmetric, so a flipped or mirrored result, or one with
    // red and blue swapped, does not compare equal.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// The files a drag may carry, made in `dir`, by what they are.
QList<QUrl> carried(const QTemporaryDir& dir, const QString& what) {
    // The file is closed when `f` goes out of scope, so its bytes are written out before the
    // caller uses the URL.
    const auto file = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return QUrl::fromLocalFile(f.fileName());
    };
    const auto bmpFile = [&](const QString& name) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        bmp::writeBmp(drawnPicture(), f);
        return QUrl::fromLocalFile(f.fileName());
    };
    if (what == "bmp")
        return {bmpFile("絵.bmp")};
    // A valid BMP whose name gives no hint, so the contents have to decide.
    if (what == "bmp without its extension")
        return {bmpFile("picture")};
    // The opposite case: the name and the first two bytes suit a BMP, but no valid header follows.
    if (what == "text named .bmp")
        return {file("notes.bmp", "BM, but only text\n")};
    if (what == "png") {
        QFile f(dir.filePath("picture.png"));
        f.open(QIODevice::WriteOnly);
        drawnPicture().save(&f, "PNG");
        return {QUrl::fromLocalFile(f.fileName())};
    }
    if (what == "two bmps")
        return {bmpFile("a.bmp"), bmpFile("b.bmp")};
    if (what == "folder")
        return {QUrl::fromLocalFile(dir.path())};
    // filePath only builds the path; nothing is created there.
    if (what == "missing file")
        return {QUrl::fromLocalFile(dir.filePath("gone.bmp"))};
    if (what == "remote bmp")
        return {QUrl(QStringLiteral("https://example.org/picture.bmp"))};
    return {};
}

// What a drop at `at` of the main window reaches: the deepest widget there that
// takes drops, as the toolkit finds it.
QWidget* dropTarget(QWidget& window, QPoint at) {
    // childAt returns null where no child lies, and the loop then ends at once. Otherwise it
    // climbs through the parents, possibly up to the window itself, until one accepts drops.
    QWidget* target = window.childAt(at);
    while (target && !target->acceptDrops())
        target = target->parentWidget();
    return target ? target : (window.acceptDrops() ? &window : nullptr);
}

} // namespace

class TestDrop : public QObject {
    Q_OBJECT
  private slots:
    // Over the canvas and over the empty workspace, a drop goes to the main window.
    void canvasAndWorkspaceLeaveTheDropToTheWindow() {
        ShellFixture s;
        s.showActive();
        QWidget* picture = s.picture();
        const QPoint overCanvas = picture->mapTo(&s.window, picture->rect().center());
        // Start-up places the panels from the top left, so a point 20 pixels in from the bottom
        // right corner is meant to meet bare workspace.
        const QPoint overWorkspace = s.window.mdiArea()->mapTo(
            &s.window, s.window.mdiArea()->rect().bottomRight() - QPoint(20, 20));
        QCOMPARE(dropTarget(s.window, overCanvas), &s.window);
        QCOMPARE(dropTarget(s.window, overWorkspace), &s.window);
    }

    void dropOpensABmpAndRefusesTheRest_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("offered");
        // IgnoreAction in this column means that the drag is refused at each stage.
        QTest::addColumn<int>("taken");
        const int copyOrMove = Qt::CopyAction | Qt::MoveAction;
        // Where copy and move are both offered, copy is taken.
        QTest::newRow("bmp") << "bmp" << copyOrMove << int(Qt::CopyAction);
        QTest::newRow("bmp, name without .bmp")
            << "bmp without its extension" << copyOrMove << int(Qt::CopyAction);
        QTest::newRow("bmp, link only") << "bmp" << int(Qt::LinkAction) << int(Qt::LinkAction);
        // Refused although the file is a good BMP: a move would allow the source to remove its
        // file afterwards.
        QTest::newRow("bmp, move only") << "bmp" << int(Qt::MoveAction) << int(Qt::IgnoreAction);
        QTest::newRow("text named .bmp")
            << "text named .bmp" << copyOrMove << int(Qt::IgnoreAction);
        QTest::newRow("png") << "png" << copyOrMove << int(Qt::IgnoreAction);
        // Each file alone would open; it is the number of them that is refused.
        QTest::newRow("two bmps") << "two bmps" << copyOrMove << int(Qt::IgnoreAction);
        QTest::newRow("folder") << "folder" << copyOrMove << int(Qt::IgnoreAction);
        QTest::newRow("missing file") << "missing file" << copyOrMove << int(Qt::IgnoreAction);
        QTest::newRow("remote bmp") << "remote bmp" << copyOrMove << int(Qt::IgnoreAction);
    }
    void dropOpensABmpAndRefusesTheRest() {
        QFETCH(QString, what);
        QFETCH(int, offered);
        QFETCH(int, taken);
        // Declared before the fixture and so destroyed after it: the dropped files exist for as
        // long as the window does.
        QTemporaryDir dir;
        ShellFixture s;
        s.showActive();
        // Draws first, so that a refused drop which cleared the canvas would show in the
        // comparison with `before`.
        s.stroke({QPoint(20, 20), QPoint(200, 100)});
        const QImage before = s.canvas();
        // The events below only point to this data and do not own it, so it has to outlive them.
        QMimeData data;
        data.setUrls(carried(dir, what));
        const QPoint at = s.picture()->mapTo(&s.window, QPoint(100, 100));
        const auto actions = Qt::DropActions(offered);

        // Enter, move and drop go straight to the window in the order of a real drag. All three
        // are sent even when the enter is refused, so the move and the drop must each be refused
        // on their own.
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&s.window, &enter);
        QCOMPARE(enter.isAccepted(), taken != Qt::IgnoreAction);
        QDragMoveEvent move(at + QPoint(5, 5), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&s.window, &move);
        QCOMPARE(move.isAccepted(), taken != Qt::IgnoreAction);
        QDropEvent drop(at + QPoint(5, 5), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&s.window, &drop);
        QCOMPARE(drop.isAccepted(), taken != Qt::IgnoreAction);
        // The drop action tells what was taken only if the drop was accepted.
        if (drop.isAccepted())
            QCOMPARE(int(drop.dropAction()), taken);

        if (taken == Qt::IgnoreAction) {
            QCOMPARE(s.canvas(), before);
        } else {
            // QImage counts images of different formats as unequal, hence the conversion. Equality
            // also covers the size: the canvas must now be 40 x 30, with nothing left of the
            // stroke.
            QCOMPARE(s.canvas().convertToFormat(QImage::Format_RGB32), drawnPicture());
            // As after an Open: the current file name stays empty.
            QVERIFY(s.window.files().FileName.isEmpty());
        }
        QVERIFY(!QApplication::activeModalWidget()); // no message
    }
};

// Unlike the guiless tests, this one creates a QApplication, which the window and its widgets
// need.
QTEST_MAIN(TestDrop)
#include "tst_drop.moc"
