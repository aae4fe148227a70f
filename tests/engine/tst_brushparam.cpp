/*
 * Pins down how the text of a brush field becomes a number and how halves are rounded. Three
 * table-driven tests each call one function directly, with no brush, surface or host: toBrushParam
 * for whole numbers in the 16-bit range, toNumber for real numbers and roundHalfEven for doubles.
 * Both parsers answer with an optional, so a row says first whether the text counts as a number
 * and then which one. The tests share no state, so they can run in any order.
 */
#include "engine/BrushParam.h"

#include <QTest>

using engine::roundHalfEven;
using engine::toBrushParam;

class TestBrushParam : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs conversion() once per row here, pairing the two by the _data suffix. In rows
    // that are not valid the 0 is only a filler and is never compared.
    void conversion_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("whole") << "500" << true << 500;
        QTest::newRow("half down to even") << "2.5" << true << 2;
        QTest::newRow("half up to even") << "3.5" << true << 4;
        QTest::newRow("negative half") << "-2.5" << true << -2;
        QTest::newRow("fraction below half") << "10.49" << true << 10;
        QTest::newRow("spaces around") << "  7 " << true << 7;
        QTest::newRow("exponent") << "1e3" << true << 1000;
        QTest::newRow("top of range") << "32767" << true << 32767;
        QTest::newRow("bottom of range") << "-32768" << true << -32768;
        // The range applies after rounding. 32767.5 lies between 32767 and 32768, the even one is
        // 32768, and that is out of range; -32768.5 in the next row goes to the even -32768 and
        // still fits.
        QTest::newRow("rounds past the top") << "32767.5" << false << 0;
        QTest::newRow("rounds to the bottom") << "-32768.5" << true << -32768;
        QTest::newRow("beyond range") << "40000" << false << 0;
        QTest::newRow("huge") << "1e9" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("words") << "abc" << false << 0;
        QTest::newRow("trailing junk") << "12px" << false << 0;
        QTest::newRow("infinity") << "inf" << false << 0;
        QTest::newRow("not a number") << "nan" << false << 0;
        QTest::newRow("decimal comma") << "2,5" << false << 0;
        // Typed with a Japanese input method on: full-width forms read as ASCII.
        QTest::newRow("full-width digits") << "５００" << true << 500;
        QTest::newRow("full-width minus") << "－３０" << true << -30;
        QTest::newRow("full-width plus") << "＋３０" << true << 30;
        QTest::newRow("full-width point, half to even") << "７．５" << true << 8;
        QTest::newRow("full-width point, half down") << "２．５" << true << 2;
        QTest::newRow("ideographic spaces") << "\u3000１２\u3000" << true << 12;
        QTest::newRow("mixed widths") << "1０.5" << true << 10;
        QTest::newRow("full-width words") << "ａｂｃ" << false << 0;
        QTest::newRow("full-width beyond range") << "４００００" << false << 0;
        // These are digits to Unicode too, so a parser that accepts any character classed as a
        // digit would fail this row.
        QTest::newRow("other scripts' digits") << "٥٠٠" << false << 0;
        // Halves are decided on the digits as written, which a double cannot hold.
        QTest::newRow("just above a half") << "2.5000000000000000001" << true << 3;
        QTest::newRow("just below a half") << "1.4999999999999999999" << true << 1;
        QTest::newRow("negative just above a half") << "-2.5000000000000000001" << true << -3;
        QTest::newRow("half in an exponent") << "25e-1" << true << 2;
        // The exponent moves the point before the half is judged: 1.55e1 is 15.5, a tie between 15
        // and 16, and 16 is even.
        QTest::newRow("point moved by the exponent") << "1.55e1" << true << 16;
        QTest::newRow("tiny") << "1e-400" << true << 0;
        QTest::newRow("leading zeros") << "000123" << true << 123;
        QTest::newRow("point first") << ".5" << true << 0;
        QTest::newRow("point last") << "7." << true << 7;
        QTest::newRow("lone point") << "." << false << 0;
        QTest::newRow("empty exponent") << "1e" << false << 0;
        QTest::newRow("sign after sign") << "+-3" << false << 0;
        QTest::newRow("beyond range by its exponent") << "3.3e4" << false << 0;
        QTest::newRow("long text") << "3." + QString(70, u'0') << true << 3;
        // A Japanese input method in hiragana mode, and the typographic minus.
        QTest::newRow("prolonged sound mark as minus") << "ー３０" << true << -30;
        QTest::newRow("ideographic full stop") << "７。５" << true << 8;
        QTest::newRow("minus sign") << "\u2212"
                                       "12"
                                    << true << -12;
        QTest::newRow("mark inside the digits") << "３ー０" << false << 0;
    }
    void conversion() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        // QCOMPARE leaves the function on a mismatch, so the optional is dereferenced below only
        // when it holds a value.
        const auto result = toBrushParam(text);
        QCOMPARE(result.has_value(), valid);
        if (valid)
            QCOMPARE(int(*result), value);
    }

    // N and the text size stay real numbers.
    void realNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        // conversion() rejects this same text, as does the next row's: toNumber neither rounds nor
        // applies the 16-bit range.
        QTest::newRow("fraction") << "32767.5" << true << 32767.5;
        QTest::newRow("beyond 16 bits") << "40000" << true << 40000.0;
        QTest::newRow("long text") << "3." + QString(70, u'0') << true << 3.0;
        QTest::newRow("input method minus and point") << "ー４。５" << true << -4.5;
        // Too large for a double, so it is refused rather than read as infinity, while a value too
        // small for one is accepted as zero in the next row.
        QTest::newRow("too large") << "1e400" << false << 0.0;
        QTest::newRow("too small is zero") << "1e-400" << true << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    }
    void realNumber() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const auto result = engine::toNumber(text);
        QCOMPARE(result.has_value(), valid);
        if (valid)
            QCOMPARE(*result, value);
    }

    void roundsHalvesToEven_data() {
        QTest::addColumn<double>("in");
        QTest::addColumn<int>("out");
        QTest::newRow("10.5") << 10.5 << 10;
        QTest::newRow("11.5") << 11.5 << 12;
        QTest::newRow("20.5") << 20.5 << 20;
        QTest::newRow("21.5") << 21.5 << 22;
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("-1.5") << -1.5 << -2;
        QTest::newRow("823.22") << 823.2233 << 823;
        // Far above the largest 32-bit int, so the result stops at that limit instead of wrapping.
        QTest::newRow("saturates") << 1e12 << 2147483647;
    }
    void roundsHalvesToEven() {
        QFETCH(double, in);
        QFETCH(int, out);
        QCOMPARE(roundHalfEven(in), out);
    }
};

QTEST_APPLESS_MAIN(TestBrushParam)
#include "tst_brushparam.moc"
