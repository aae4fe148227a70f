// The surface's text part and the font layer: font settings, text height in the
// current units, printing and the line move, the selected font and its lifetime.
#include "TextFixture.h"

#include <QPainter>
#include <QtTest>
#include <cmath>
#include <limits>

using engine::DrawingSurface;

namespace {

using Scale = DrawingSurface::ScaleMode;

// A white surface with the IPA P gothic at `points`.
struct TextSurface {
    DrawingSurface surface;
    // An inch has 1440 twips, so 15 twips a pixel is 96 dpi and 12 is 120 dpi. The scale is set to
    // pixels here, so positions in the tests are device pixels until a test changes the mode.
    explicit TextSurface(double twipsPerPixel = 15.0, double points = 20) : surface(twipsPerPixel) {
        surface.setPixelSize(QSize(200, 200));
        surface.setBackColor(engine::Color::rgb(255, 255, 255));
        surface.setScaleMode(Scale::Pixels);
        surface.setForeColor(engine::Color::rgb(0, 0, 255));
        surface.setFontName("IPAPGothic");
        surface.setFontSize(points);
    }
};

// The expected height comes from Qt's own metrics at a given pixel size, because the line height
// depends on the font and cannot be worked out from the points alone.
double cellHeight(int pixelSize) {
    QFont font("IPAPGothic");
    font.setPixelSize(pixelSize);
    return QFontMetricsF(font).height();
}

// A positive height is that of the character cell, a negative one that of the em. `escapement` is
// in tenths of a degree and goes in twice, so that line and characters turn together.
engine::FontHandle createFont(int height, int escapement = 0) {
    return engine::CreateFontA(height, 0, escapement, escapement, 400, false, false, false, 1, 0, 0,
                               0, 0, "IPAPGothic");
}

// What the surface prints at `at`, as QPainter::drawText writes it in the
// painter's font: the top left at `at`, turned by `escapement` tenths of a degree.
void drawTextAt(QPainter& painter, QPointF at, int escapement, const QString& text) {
    QTransform placement;
    // Moving first and turning second makes the press point the centre of the turn. The other way
    // round the point itself would swing about the image's corner.
    placement.translate(at.x(), at.y());
    // QPainter turns clockwise for positive angles and the font counter-clockwise, hence the
    // minus: 900 tenths become -90 degrees.
    placement.rotate(-escapement / 10.0);
    painter.setTransform(placement);
    // drawText takes the baseline, while the surface prints from the top left. The ascent makes up
    // the difference, and it is added inside the turned system so that it follows the tilt.
    painter.drawText(QPointF(0, QFontMetricsF(painter.font()).ascent()), text);
}

} // namespace

// Text is checked against Qt itself: heights against QFontMetricsF, pixels against
// QPainter::drawText. Fonts from createFont live until DeleteObject, not until the surface goes,
// so the tests delete what they create.
class TestTextSurface : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { engine::installFallbackFontSubstitutions(); }

    void textHeightFollowsPointsAndUnits_data() {
        QTest::addColumn<double>("twipsPerPixel");
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("pixelSize");
        // Pixels are points * dpi / 72, rounded: 20 * 96 / 72 = 26.67 gives 27, 10.5 gives exactly
        // 14, and 20 at 120 dpi is 33.33 and gives 33.
        QTest::newRow("20 points at 96 dpi") << 15.0 << 20.0 << 27;
        QTest::newRow("10.5 points at 96 dpi") << 15.0 << 10.5 << 14;
        QTest::newRow("20 points at 120 dpi") << 12.0 << 20.0 << 33;
    }
    void textHeightFollowsPointsAndUnits() {
        QFETCH(double, twipsPerPixel);
        QFETCH(double, points);
        QFETCH(int, pixelSize);
        TextSurface t(twipsPerPixel, points);
        const double pixels = cellHeight(pixelSize);
        QCOMPARE(t.surface.textHeight("Ag"), pixels);
        // A line feed inside the text counts as a further line.
        QCOMPARE(t.surface.textHeight("A\nB"), 2 * pixels);
        t.surface.setScaleMode(Scale::Twips);
        QCOMPARE(t.surface.textHeight("Ag"), pixels * twipsPerPixel);
        t.surface.setScale(0, 0, 1000, 400); // 5 units a pixel across, 2 down
        // Height is measured along y, so only the vertical scale counts: 400 units over 200 pixels
        // is 2 a pixel. The 5 of the horizontal scale must not show up.
        QCOMPARE(t.surface.textHeight("Ag"), pixels * 2);
    }

    void printMovesToTheStartOfTheNextLine_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("pixels") << int(Scale::Pixels);
        QTest::newRow("twips") << int(Scale::Twips);
    }
    void printMovesToTheStartOfTheNextLine() {
        QFETCH(int, mode);
        TextSurface t;
        t.surface.setScaleMode(Scale(mode));
        // Positions are given in the surface's units, so the same device point is 37.5 in pixels
        // and 37.5 * 15 = 562.5 in twips.
        const double unit = mode == int(Scale::Twips) ? 15.0 : 1.0;
        t.surface.setTextPosition(QPointF(37.5 * unit, 20 * unit));
        t.surface.print("Ag");
        const double line = t.surface.textHeight("Ag");
        // The new line starts at x = 0 and not below the start of the text. A caller that wants a
        // column has to set the position again.
        QCOMPARE(t.surface.textPosition(), QPointF(0, 20 * unit + line));
        // The text's top left is at the position, in device pixels either way.
        const QRect ink = inkOf(t.surface.image()).bounds;
        QVERIFY(ink.left() >= 37 && ink.left() <= 40);
        // `line` is in surface units and the ink in pixels, so it is divided by `unit` first.
        QVERIFY(ink.top() >= 20 && ink.top() < 20 + line / unit / 2);
        t.surface.print("Ag");
        QCOMPARE(t.surface.textPosition(), QPointF(0, 20 * unit + 2 * line));
    }

    void fontSettersRefuseWhatCannotBeUsed() {
        TextSurface t;
        // A refused name returns false and leaves the font as it was, so the caller can try
        // another name.
        QVERIFY(!t.surface.setFontName("No Such Font 123"));
        QVERIFY(!t.surface.setFontName(""));
        QCOMPARE(t.surface.font().name, QStringLiteral("IPAPGothic"));
        QVERIFY(t.surface.setFontName("ＭＳ 明朝"));
        // The surface keeps the name that was asked for, not that of the font which stands in for
        // it.
        QCOMPARE(t.surface.font().name, QStringLiteral("ＭＳ 明朝"));

        const double before = t.surface.textHeight("A");
        // NaN is false in every ordering comparison, so a test for "too small or too large" would
        // let it through. It needs a check of its own, or one that asks for the valid range.
        for (double points : {0.0, -1.0, 2160.5, std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()})
            QVERIFY2(!t.surface.setFontSize(points), qPrintable(QString::number(points)));
        QCOMPARE(t.surface.textHeight("A"), before);
        // The upper limit belongs to the range: 2160 is accepted, and 2160.5 above is not.
        QVERIFY(t.surface.setFontSize(2160));
        QVERIFY(t.surface.setFontSize(0.5));
    }

    void boldAndItalicShowInTheFontInfo() {
        TextSurface t;
        QCOMPARE(t.surface.font().weight, 400);
        t.surface.setFontBold(true);
        t.surface.setFontItalic(true);
        QCOMPARE(t.surface.font().weight, 700);
        QVERIFY(t.surface.font().italic);
        t.surface.setFontBold(false);
        QCOMPARE(t.surface.font().weight, 400);
        QVERIFY(!t.surface.font().underline && !t.surface.font().strikeOut);
    }

    void createdFontHeightIsItsCellHeight_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("pixelSize");
        // -1 marks the rows where the pixel size is left to the font layer and only the resulting
        // cell height is checked.
        QTest::newRow("cell 12") << 12 << -1;
        QTest::newRow("cell 27") << 27 << -1;
        QTest::newRow("cell 41") << 41 << -1;
        QTest::newRow("negative is the em") << -30 << 30;
        QTest::newRow("zero is a default") << 0 << 16;
        QTest::newRow("huge is clamped") << -1000000 << 8192;
    }
    void createdFontHeightIsItsCellHeight() {
        QFETCH(int, height);
        QFETCH(int, pixelSize);
        const engine::FontHandle handle = createFont(height);
        // The QFont is copied out before the handle is deleted, as the record belongs to the live
        // font.
        const QFont font = engine::fontRecord(handle)->font;
        QVERIFY(engine::DeleteObject(handle));
        if (pixelSize > 0)
            QCOMPARE(font.pixelSize(), pixelSize);
        else
            QVERIFY(qAbs(QFontMetricsF(font).height() - height) <= 1.0);
        QCOMPARE(font.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
    }

    void selectObjectChoosesThePrintingFont() {
        TextSurface t;
        const engine::FontHandle first = createFont(27);
        const engine::FontHandle second = createFont(27, 900);
        // SelectObject returns the font selected before. NoFont means that the surface was
        // printing with its own font.
        QCOMPARE(engine::SelectObject(t.surface, first), engine::NoFont);
        QCOMPARE(engine::SelectObject(t.surface, second), first);
        QCOMPARE(t.surface.selectedFont(), second);
        // A handle of no live font changes nothing.
        QCOMPARE(engine::SelectObject(t.surface, 999999), engine::NoFont);
        QCOMPARE(t.surface.selectedFont(), second);
        // Deleting is left to the code that created the font; selecting another one does not do
        // it.
        engine::DeleteObject(first);
        engine::DeleteObject(second);
    }

    void settingTheSurfaceFontEndsTheSelection_data() {
        QTest::addColumn<int>("setting");
        QTest::newRow("name") << 0;
        QTest::newRow("size") << 1;
        QTest::newRow("bold") << 2;
        QTest::newRow("italic") << 3;
    }
    void settingTheSurfaceFontEndsTheSelection() {
        QFETCH(int, setting);
        TextSurface t;
        // A quarter turn makes the selected font easy to recognise: if it were still in use, the
        // text printed below would be tall instead of wide.
        const engine::FontHandle font = createFont(27, 900);
        engine::SelectObject(t.surface, font);
        switch (setting) {
        case 0:
            // Each branch sets the value the surface already has. The selection must end because a
            // setter was called, not because something changed.
            t.surface.setFontName("IPAPGothic");
            break;
        case 1:
            t.surface.setFontSize(20);
            break;
        case 2:
            t.surface.setFontBold(false);
            break;
        default:
            t.surface.setFontItalic(false);
        }
        QCOMPARE(t.surface.selectedFont(), engine::NoFont);
        // Printing is upright again.
        t.surface.setTextPosition(QPointF(20, 20));
        t.surface.print("ABCDEF");
        const QRect ink = inkOf(t.surface.image()).bounds;
        QVERIFY(ink.width() > 2 * ink.height());
        engine::DeleteObject(font);
    }

    void deletedSelectedFontFallsBackToTheSurfaceFont() {
        // The same text printed with the surface's own font and no selection at all serves as the
        // reference.
        TextSurface own;
        own.surface.setTextPosition(QPointF(20, 20));
        own.surface.print("ABC");

        TextSurface t;
        // Size and turn differ strongly from the surface font, so any use of the deleted font
        // would show in the image.
        const engine::FontHandle font = createFont(60, 900);
        engine::SelectObject(t.surface, font);
        // The font is deleted while still selected. Printing must notice that the handle is dead
        // and go on with the surface font.
        engine::DeleteObject(font);
        t.surface.setTextPosition(QPointF(20, 20));
        t.surface.print("ABC");
        QCOMPARE(t.surface.image(), own.surface.image());
    }

    // The surface keeps the lines it shaped; what it prints, again and at other
    // places, is what QPainter::drawText writes in the same font and turn.
    void printingGivesTheDrawTextPixels_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("escapement");
        QTest::addColumn<bool>("underline");
        // clang-format off
        QTest::newRow("kanji upright")          << "幾何学模様のペイント" << 27 << 0    << false;
        QTest::newRow("latin kerned tilted")    << "WAV To fi"           << 31 << 300  << false;
        // A negative escapement turns clockwise, here by 127.5 degrees. The Arabic word runs from
        // right to left, so the parts of this line are not all laid out in one direction.
        QTest::newRow("mixed scripts turned")   << "田中ABC مرحبا"        << 19 << -1275 << false;
        QTest::newRow("one character upright")  << "A"                   << 40 << 900  << false;
        QTest::newRow("outline-sized glyphs")   << "ABC"                 << 90 << 300  << false;
        QTest::newRow("underlined")             << "ABC"                 << 27 << 300  << true;
        QTest::newRow("line feed inside")       << "A\nB"                << 27 << 0    << false;
        QTest::newRow("scripts and spaces")     << "Tokyo 東京 Wien"      << 23 << 450  << false;
        // The combining accent has no place of its own and must stay with the character before it,
        // even where the line is split into runs.
        QTest::newRow("digits and marks")       << "カナ12ひらが\u0301nä" << 21 << 0    << false;
        QTest::newRow("ideograph and symbols")  << "(漢)「かな」ABC!"      << 25 << -300 << false;
        // clang-format on
    }
    void printingGivesTheDrawTextPixels() {
        QFETCH(QString, text);
        QFETCH(int, height);
        QFETCH(int, escapement);
        QFETCH(bool, underline);
        TextSurface t;
        t.surface.setBackColor(engine::Color::rgb(255, 255, 255));
        const engine::FontHandle handle =
            engine::CreateFontA(height, 0, escapement, escapement, 400, false, underline, false, 1,
                                0, 0, 0, 0, "IPAPGothic");
        engine::SelectObject(t.surface, handle);
        const QFont font = engine::fontRecord(handle)->font;
        // Same size, format and background as the surface, so the images can differ only in the
        // text.
        QImage expected(t.surface.pixelSize(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(QColor(0, 0, 255));
        // The second round prints a text the surface has already shaped. The fractions differ
        // between the two points, so a kept line must not carry over the rounding of its first
        // place.
        for (const QPointF at : {QPointF(60.25, 90.5), QPointF(101.7, 120.3)}) {
            t.surface.setTextPosition(at);
            t.surface.print(text);
            drawTextAt(painter, at, escapement, text);
        }
        // The painter has to be finished before its image is compared.
        painter.end();
        QCOMPARE(t.surface.image(), expected);
        engine::DeleteObject(handle);
    }

    // Ever new texts, each of three script runs never written before, so that
    // the kept runs are dropped in the middle of a line now and then.
    void everNewTextsGiveTheDrawTextPixels() {
        TextSurface t;
        const engine::FontHandle handle = createFont(17, 200);
        engine::SelectObject(t.surface, handle);
        QImage expected(t.surface.pixelSize(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter painter(&expected);
        painter.setFont(engine::fontRecord(handle)->font);
        painter.setPen(QColor(0, 0, 255));
        for (int i = 0; i < 120; ++i) {
            const QString n = QString::number(i);
            // Three scripts split by the number, such as "字7あ7カ7" for 7. The number makes the runs
            // new in each round, so the kept ones cannot simply be used again.
            const QString text = "字" + n + "あ" + n + "カ" + n;
            // 7 and 11 have no common factor, so a position returns only after 77 rounds. The
            // offsets of 0.5 and 0.25 keep the text off whole pixels.
            const QPointF at(i % 7 * 20 + 0.5, i % 11 * 15 + 0.25);
            t.surface.setTextPosition(at);
            t.surface.print(text);
            drawTextAt(painter, at, 200, text);
        }
        painter.end();
        QCOMPARE(t.surface.image(), expected);
        engine::DeleteObject(handle);
    }

    void dirtyRectangleHoldsTheInk_data() {
        QTest::addColumn<int>("escapement");
        QTest::addColumn<bool>("italic");
        QTest::newRow("upright") << 0 << false;
        QTest::newRow("italic") << 0 << true;
        QTest::newRow("45 degrees") << 450 << false;
        QTest::newRow("90 degrees italic") << 900 << true;
        QTest::newRow("200 degrees") << 2000 << false;
    }
    void dirtyRectangleHoldsTheInk() {
        QFETCH(int, escapement);
        QFETCH(bool, italic);
        TextSurface t;
        const engine::FontHandle font = engine::CreateFontA(
            40, 0, escapement, escapement, 700, italic, false, false, 1, 0, 0, 0, 0, "IPAPGothic");
        engine::SelectObject(t.surface, font);
        // Setting up the surface has marked parts of it as changed. They are taken away first,
        // since a rectangle covering the whole surface would hold any ink.
        t.surface.takeDirty();
        t.surface.setTextPosition(QPointF(100, 100));
        // These letters reach far: slanted strokes, a tail below the baseline and a ring above the
        // capital. An area taken from the text's width and line height alone could miss some of
        // them.
        t.surface.print("WfjÅ");
        const QRect dirty = t.surface.takeDirty();
        const QRect ink = inkOf(t.surface.image()).bounds;
        // Without ink there would be nothing for the dirty rectangle to hold, so an empty result
        // must fail here.
        QVERIFY(!ink.isNull());
        QVERIFY2(dirty.contains(ink), qPrintable(QStringLiteral("ink %1,%2 %3x%4")
                                                     .arg(ink.x())
                                                     .arg(ink.y())
                                                     .arg(ink.width())
                                                     .arg(ink.height())));
        engine::DeleteObject(font);
    }
};

QTEST_MAIN(TestTextSurface)
#include "tst_textsurface.moc"
