// Brush 5 on the image: position and colour, tilt, vertical writing, bold, the
// font fallback, tilt rounding and limits, empty texts and drags.
#include "TextFixture.h"

#include <QtTest>

using engine::Field;

namespace {

// What the engine writes into the font box when it could not use the font. No installed family
// answers to it, so a press that finds it there fails and falls back once more.
const QString Unusable = QStringLiteral("使用不可フォント");

// The image of one click at (x, y) on a fresh surface with `fields` changed.
QImage clickWith(const QHash<Field, QString>& fields, float x, float y) {
    // A new fixture for each call keeps ink, box contents and font settings of earlier clicks out
    // of the picture. Fields not named in `fields` keep the fixture's values, so `clickWith({}, x,
    // y)` gives the default text.
    TextFixture f;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        f.host.fields[it.key()] = it.value();
    return f.click(x, y);
}

} // namespace

// Most checks compare whole images from separate fixtures, which works because the same settings
// at the same point give the same pixels. Where the exact shape depends on the installed font, the
// tests use the bounds and the amount of ink instead.
class TestTextBrush : public QObject {
    Q_OBJECT

  private slots:
    // The fallback names are drawn through substitutions, so these must be in place before the
    // first click. Qt Test calls this function ahead of the others.
    void initTestCase() { engine::installFallbackFontSubstitutions(); }

    void horizontalTextStartsAtThePressPointInTheMainColour() {
        TextFixture f;
        const Ink ink = inkOf(f.click(40, 30));
        QVERIFY(ink.count > 50);
        QCOMPARE(inkColours(f.surface.image()), QSet<QRgb>{qRgb(255, 0, 0)}); // aliased
        // Glyphs have a small gap on their left and above them, so the ink may start a few pixels
        // after the press point but never before it.
        QVERIFY2(ink.bounds.left() >= 40 && ink.bounds.left() <= 43,
                 qPrintable(QString::number(ink.bounds.left())));
        QVERIFY(ink.bounds.top() >= 30 && ink.bounds.top() <= 38);
        QVERIFY(ink.bounds.width() > 2 * ink.bounds.height());

        const Ink moved = inkOf(clickWith({}, 90, 120));
        // The press moves by (90 - 40, 120 - 30) = (50, 90), and the ink must move by just that,
        // with the same number of pixels.
        QCOMPARE(moved.bounds, ink.bounds.translated(50, 90));
        QCOMPARE(moved.count, ink.count);
    }

    void tiltTurnsTheTextCounterClockwise_data() {
        QTest::addColumn<QString>("tilt");
        QTest::addColumn<bool>("upright"); // tall rather than wide
        QTest::addColumn<QPoint>("direction");
        QTest::newRow("0 reads to the right") << "0" << false << QPoint(1, 0);
        // Image y grows downwards, so reading upwards is (0, -1).
        QTest::newRow("90 reads upwards") << "90" << true << QPoint(0, -1);
        QTest::newRow("-90 reads downwards") << "-90" << true << QPoint(0, 1);
        QTest::newRow("180 reads to the left") << "180" << false << QPoint(-1, 0);
        // A full turn drops out: 450 - 360 = 90.
        QTest::newRow("450 is 90") << "450" << true << QPoint(0, -1);
    }
    void tiltTurnsTheTextCounterClockwise() {
        QFETCH(QString, tilt);
        QFETCH(bool, upright);
        QFETCH(QPoint, direction);
        const QPoint press(100, 100);
        const QRect box = inkOf(clickWith({{Field::Text19, tilt}}, press.x(), press.y())).bounds;
        QVERIFY(!box.isNull());
        // The two comparisons together demand a clearly long box. A nearly square one makes both
        // left sides false, and one of the lines then fails whatever `upright` is.
        QCOMPARE(box.height() > 2 * box.width(), upright);
        QCOMPARE(box.width() > 2 * box.height(), !upright);
        // The text runs from the press point in its reading direction.
        const QPoint centre = box.center() - press;
        // The dot product is the distance of the ink's centre from the press point along the
        // reading direction. At tilt 90 the centre must lie more than 20 pixels above the press;
        // text running the other way would give a negative value.
        QVERIFY2(QPoint::dotProduct(centre, direction) > 20,
                 qPrintable(QStringLiteral("ink centre %1,%2").arg(centre.x()).arg(centre.y())));
    }

    void tiltedTextReadsFromTheBottom() {
        // The first character of a text turned by 90 is its lowest one.
        const QRect word =
            inkOf(clickWith({{Field::Text19, "90"}, {Field::Text17, "IWWW"}}, 100, 150)).bounds;
        // The same press and tilt with only the first letter shows where that letter sits inside
        // the longer word.
        const QRect first =
            inkOf(clickWith({{Field::Text19, "90"}, {Field::Text17, "I"}}, 100, 150)).bounds;
        QVERIFY(word.contains(first));
        // A larger y is lower in the image, so the letter must begin below the middle of the
        // word's box.
        QVERIFY(first.top() > word.top() + word.height() / 2);
    }

    void verticalWritingPutsOneCharacterOnEachRow_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tilt");
        // clang-format off
        QTest::newRow("kanji and latin")   << "田中ABC" << "0";
        QTest::newRow("one character")     << "A"       << "0";
        // The tilt turns each character, not the column: the three letters still stand on three
        // separate rows.
        QTest::newRow("each turned by 90") << "ABC"     << "90";
        // clang-format on
    }
    void verticalWritingPutsOneCharacterOnEachRow() {
        QFETCH(QString, text);
        QFETCH(QString, tilt);
        TextFixture f;
        // This tick switches the brush to vertical writing.
        f.host.ticked << Field::Check3;
        f.host.fields[Field::Text17] = text;
        f.host.fields[Field::Text19] = tilt;
        const float x = 40.5f;
        // Printing moves the surface's position to x = 0 on the next line. The brush therefore has
        // to set x again for each character, and without that the later rows would start at the
        // left edge.
        const QList<QRect> rows = inkRows(f.click(x, 40));
        // One row of ink for each character; size() counts UTF-16 units, and each character in
        // these texts takes one.
        QCOMPARE(rows.size(), text.size());
        for (const QRect& row : rows) {
            QVERIFY(row.left() >= 40 && row.left() <= 46); // every line restarts at the press x
            QVERIFY(row.width() < 30);                     // one character wide
        }
        // Strictly below the row before, so characters neither share a row nor overlap.
        for (int i = 1; i < rows.size(); ++i)
            QVERIFY(rows[i].top() > rows[i - 1].bottom());
    }

    void boldAndItalicComeFromTheSurfaceFont() {
        const QHash<Field, QString> fields{{Field::Text17, "IIIHHH"}};
        const Ink plain = inkOf(clickWith(fields, 20, 20));

        // Bold and italic are settings of the surface and not fields, so clickWith cannot supply
        // them and the fixture is set up by hand.
        TextFixture bold;
        bold.host.fields[Field::Text17] = fields[Field::Text17];
        bold.surface.setFontBold(true);
        const Ink heavy = inkOf(bold.click(20, 20));
        // Bold must add more than a fifth of ink: a plain count of 500 requires over 600.
        QVERIFY2(heavy.count > plain.count * 6 / 5,
                 qPrintable(QStringLiteral("%1 vs %2").arg(heavy.count).arg(plain.count)));

        TextFixture italic;
        italic.host.fields[Field::Text17] = fields[Field::Text17];
        italic.surface.setFontItalic(true);
        const QImage slanted = italic.click(20, 20);
        QVERIFY(slanted != clickWith(fields, 20, 20));
        // Slanting moves pixels but hardly changes their number. Staying within a fifth of the
        // plain count shows that italic did not also make the text heavier.
        QVERIFY(qAbs(inkOf(slanted).count - plain.count) < plain.count / 5);
    }

    // Unlike the numeric fields, the text is written as typed: full-width
    // letters stay full-width.
    void fullWidthTextStaysFullWidth() {
        QVERIFY2(clickWith({{Field::Text17, "ＡＢＣ"}}, 20, 20) !=
                     clickWith({{Field::Text17, "ABC"}}, 20, 20),
                 "full-width letters written as ASCII ones");
    }

    void fallbackNameDrawsWithItsInstalledFont() {
        QCOMPARE(clickWith({{Field::Combo4, "ＭＳ Ｐゴシック"}}, 20, 20),
                 clickWith({{Field::Combo4, "IPAPGothic"}}, 20, 20));
        // Without this check the comparison above would also hold if every name ended up in one
        // and the same font.
        QVERIFY(clickWith({{Field::Combo4, "IPAMincho"}}, 20, 20) !=
                clickWith({{Field::Combo4, "IPAPGothic"}}, 20, 20));
    }

    void unusableFontFallsBackAgainAndAgain() {
        const QImage expected = clickWith({{Field::Combo4, "ＭＳ Ｐゴシック"}}, 20, 20);
        TextFixture f;
        // The surface starts with another usable font, so the expected image can only appear if
        // the fallback really changes the surface's font.
        f.surface.setFontName("IPAMincho");
        f.host.fields[Field::Combo4] = "No Such Font 123";
        QCOMPARE(f.click(20, 20), expected);
        // The fallback leaves two traces: the message in the box, and the first fallback name on
        // the surface. The two must not be mixed up, since the next press reads the box.
        QCOMPARE(f.host.fields[Field::Combo4], Unusable);
        QCOMPARE(f.surface.font().name, QStringLiteral("ＭＳ Ｐゴシック"));

        // The next press tries the message as a font name and falls back the same way.
        f.surface.setBackColor(engine::Color::rgb(255, 255, 255));
        f.surface.setFontName("IPAMincho");
        QCOMPARE(f.click(20, 20), expected);
        QCOMPARE(f.host.fields[Field::Combo4], Unusable);

        // Until another font is chosen in the box.
        f.surface.setBackColor(engine::Color::rgb(255, 255, 255));
        // The background colour was set again to clear the surface. Ink left from the gothic text
        // would otherwise spoil the comparison with a fresh mincho click.
        f.host.fields[Field::Combo4] = "IPAMincho";
        QCOMPARE(f.click(20, 20), clickWith({{Field::Combo4, "IPAMincho"}}, 20, 20));
        QCOMPARE(f.host.fields[Field::Combo4], QStringLiteral("IPAMincho"));
    }

    // Each row has a size or tilt that no font can be made with, so changing the font name cannot
    // help and the attempt with the fallback font fails too.
    void failureAfterTheFallbackWritesNothing_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("tilt");
        // clang-format off
        QTest::newRow("size no number")          << "abc"  << "0";
        QTest::newRow("size empty")              << ""     << "0";
        QTest::newRow("size zero")               << "0"    << "0";
        QTest::newRow("size beyond 2160 points") << "2161" << "0";
        // The font takes tenths of a degree, and 3277 * 10 = 32770 is beyond the 16-bit limit of
        // 32767. 3276 gives 32760 and still fits, as tiltLimits shows.
        QTest::newRow("tilt 3277")               << "20"   << "3277";
        QTest::newRow("tilt -3277")              << "20"   << "-3277";
        QTest::newRow("tilt 32767")              << "20"   << "32767";
        // clang-format on
    }
    void failureAfterTheFallbackWritesNothing() {
        QFETCH(QString, size);
        QFETCH(QString, tilt);
        const int fontsBefore = engine::liveFontCount();
        TextFixture f;
        f.host.fields[Field::Text18] = size;
        f.host.fields[Field::Text19] = tilt;
        // A font that is installed and usable. The box must still end up with the message, because
        // the failure of size or tilt goes the same way as an unusable name.
        f.host.fields[Field::Combo4] = "IPAMincho";
        QCOMPARE(inkOf(f.click(20, 40)).count, 0);
        QCOMPARE(f.host.fields[Field::Combo4], Unusable);
        QCOMPARE(f.surface.font().name, QStringLiteral("ＭＳ Ｐゴシック"));
        // Neither of the failed attempts may leave a font behind.
        QCOMPARE(engine::liveFontCount(), fontsBefore);
        // The release takes its snapshot even though the press wrote nothing.
        QCOMPARE(f.host.snapshots, 1);
    }

    void tiltLimits_data() {
        QTest::addColumn<QString>("tilt");
        QTest::addColumn<int>("escapement");
        QTest::newRow("3276") << "3276" << 32760;
        QTest::newRow("-3276") << "-3276" << -32760;
        // Halves go to the even number, so 10.5 becomes 10 and 11.5 becomes 12. The rounding comes
        // before the step to tenths: 10.5 gives 100 and not 105.
        QTest::newRow("10.5 rounds to 10") << "10.5" << 100;
        QTest::newRow("11.5 rounds to 12") << "11.5" << 120;
        QTest::newRow("-10.5 rounds to -10") << "-10.5" << -100;
    }
    void tiltLimits() {
        QFETCH(QString, tilt);
        QFETCH(int, escapement);
        TextFixture f;
        f.host.fields[Field::Text19] = tilt;
        // Press and release are separate here because the font record has to be read in between:
        // the release deletes the font.
        f.strokes.mouseDown(engine::LeftButton, f.surface, 100, 100);
        // The state holds whole degrees and the font tenths, for example 3276 against 32760.
        QCOMPARE(f.state.TextTilt, std::optional<std::int16_t>(std::int16_t(escapement / 10)));
        const engine::FontRecord* font = engine::fontRecord(f.state.TextFont);
        QVERIFY(font);
        QCOMPARE(font->escapement, escapement);
        f.strokes.mouseUp(engine::LeftButton);
        QCOMPARE(f.host.fields[Field::Combo4], QStringLiteral("ＭＳ Ｐゴシック"));
        // The image is the one of the whole-number tilt.
        QCOMPARE(f.surface.image(),
                 clickWith({{Field::Text19, QString::number(escapement / 10)}}, 100, 100));
        // Two empty images would also be equal, so the ink has to be there.
        QVERIFY(inkOf(f.surface.image()).count > 50);
    }

    void tiltThatIsNoNumberWritesNothing_data() {
        QTest::addColumn<QString>("tilt");
        QTest::newRow("letters") << "abc";
        QTest::newRow("empty") << "";
        // 40000 exceeds 32767 and already fails when the field is read. 3277 can be read and fails
        // only later, when the font is made.
        QTest::newRow("beyond 16 bits") << "40000";
    }
    void tiltThatIsNoNumberWritesNothing() {
        QFETCH(QString, tilt);
        TextFixture f;
        f.host.fields[Field::Text19] = tilt;
        f.strokes.mouseDown(engine::LeftButton, f.surface, 20, 40);
        // The press stops at the tilt, before any font is tried. That is why the box keeps its
        // name here, while a tilt of 3277 leaves the message in it.
        QCOMPARE(f.state.TextFont, engine::NoFont);
        QCOMPARE(f.state.TextTilt, std::nullopt);
        f.strokes.mouseUp(engine::LeftButton);
        QCOMPARE(inkOf(f.surface.image()).count, 0);
        QCOMPARE(f.host.fields[Field::Combo4], QStringLiteral("ＭＳ Ｐゴシック"));
    }

    void emptyText_data() {
        QTest::addColumn<bool>("vertical");
        QTest::newRow("horizontal") << false;
        QTest::newRow("vertical") << true;
    }
    void emptyText() {
        QFETCH(bool, vertical);
        TextFixture f;
        f.host.fields[Field::Text17] = "";
        if (vertical)
            f.host.ticked << Field::Check3;
        // The press x is not 0, so the start of the next line and an unmoved position can be told
        // apart.
        QCOMPARE(inkOf(f.click(30.5f, 40)).count, 0);
        // Horizontal writing still moves to the next line; vertical prints nothing.
        const QPointF expected =
            vertical ? QPointF(30.5, 40) : QPointF(0, 40 + f.surface.textHeight(""));
        QCOMPARE(f.surface.textPosition(), expected);
        // An empty text still has the height of a line, so the expected move downwards is a real
        // one.
        QVERIFY(f.surface.textHeight("") > 20);
    }

    void dragWritesOnceAtThePressPoint() {
        const int fontsBefore = engine::liveFontCount();
        TextFixture f;
        f.strokes.mouseDown(engine::LeftButton, f.surface, 30, 30);
        // The text is written by the press, so the picture is complete before the first move.
        const QImage pressed = f.surface.image();
        // The font made by the press stays alive and selected for the whole drag, and the release
        // gives it back.
        QCOMPARE(engine::liveFontCount(), fontsBefore + 1);
        QCOMPARE(f.surface.selectedFont(), f.state.TextFont);
        f.strokes.mouseMove(f.surface, 80, 90);
        f.strokes.mouseMove(f.surface, 150, 150);
        f.strokes.mouseUp(engine::LeftButton);
        QCOMPARE(f.surface.image(), pressed);
        QCOMPARE(pressed, clickWith({}, 30, 30));
        QCOMPARE(f.state.TextFont, engine::NoFont);
        QCOMPARE(engine::liveFontCount(), fontsBefore);
    }

    void pressesWithoutReleaseKeepOneFont() {
        const int fontsBefore = engine::liveFontCount();
        TextFixture f;
        for (int i = 0; i < 3; ++i)
            f.strokes.mouseDown(engine::LeftButton, f.surface, 30, 30 + 40 * i);
        // Each press must delete the font of the one before it. Three presses without a release
        // would otherwise leave three fonts, and the single release could free only the last.
        QCOMPARE(engine::liveFontCount(), fontsBefore + 1);
        f.strokes.mouseUp(engine::LeftButton);
        QCOMPARE(engine::liveFontCount(), fontsBefore);
    }
};

QTEST_MAIN(TestTextBrush)
#include "tst_textbrush.moc"
