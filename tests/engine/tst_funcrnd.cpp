/*
 * Checks how FuncRnd picks a whole number between two bounds: a slot whose flag is off gives the
 * first bound and takes nothing from the generator, while a flagged slot takes one value r and
 * maps it onto the range. Scripted values pin down the ends of that range, and a seeded generator
 * then shows that the results are evenly spread and repeatable.
 */
#include "RecordingHost.h"
#include "engine/Randomizer.h"

#include <QTest>

using engine::DrawState;
using engine::FuncRnd;

class TestFuncRnd : public QObject {
    Q_OBJECT
  private slots:
    void fixedSlotReturnsFirstBoundWithoutDrawing() {
        DrawState state;
        ScriptedRandom random;
        for (int slot = 0; slot < 7; ++slot)
            QCOMPARE(FuncRnd(state, random, slot, 500, 100), std::int16_t(500));
        // An unneeded draw would shift the values every later random quantity receives.
        QCOMPARE(random.drawn, size_t(0));
    }

    // r at the ends of [0, 1) gives the ends of the range.
    void randomRange_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<float>("r");
        QTest::addColumn<int>("expected");
        // This is 1 - 2^-24, the largest float below 1.
        const float almostOne = 1.0f - 1.0f / 16777216.0f;
        QTest::newRow("a>b lowest") << 500 << 100 << 0.0f << 100;
        QTest::newRow("a>b highest") << 500 << 100 << almostOne << 499;
        // The rows follow the floor of r * (a - b) + b, so the second bound can be reached and the
        // first cannot when a > b. With a < b the product is negative: r = 0.001 gives 99.9, hence
        // 99.
        QTest::newRow("a<b at zero gives b") << 0 << 100 << 0.0f << 100;
        QTest::newRow("a<b just above zero") << 0 << 100 << 0.001f << 99;
        QTest::newRow("a<b highest") << 0 << 100 << almostOne << 0;
        QTest::newRow("equal bounds") << 7 << 7 << 0.5f << 7;
        QTest::newRow("tilt default") << 90 << 0 << almostOne << 89;
        // The difference of these bounds is 65535, too large for 16 bits, so the arithmetic must
        // be done in a wider type.
        QTest::newRow("full 16-bit span low") << 32767 << -32768 << 0.0f << -32768;
        QTest::newRow("full 16-bit span high") << 32767 << -32768 << almostOne << 32766;
        QTest::newRow("reversed full span") << -32768 << 32767 << almostOne << -32768;
    }
    void randomRange() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(float, r);
        QFETCH(int, expected);
        DrawState state;
        state.RndFlag[3] = 1;
        ScriptedRandom random;
        random.values = {r};
        QCOMPARE(int(FuncRnd(state, random, 3, std::int16_t(a), std::int16_t(b))), expected);
        // One value is used up even when the bounds are equal.
        QCOMPARE(random.drawn, size_t(1));
    }

    void clockGeneratorStaysInRangeAndSpreads() {
        DrawState state;
        state.RndFlag[0] = 1;
        engine::ClockSeededRandom random(12345);
        QVector<int> seen(400);
        for (int i = 0; i < 40000; ++i) {
            const int v = FuncRnd(state, random, 0, 500, 100);
            // This check also guards the index v - 100 below.
            QVERIFY(v >= 100 && v <= 499);
            ++seen[v - 100];
        }
        // 40000 draws over 400 values average 100 each, with a standard deviation near 10, so the
        // limits are wide; the fixed seed makes the outcome the same on every run.
        for (int count : seen)
            QVERIFY2(count > 50 && count < 170, "values are not drawn with equal chance");
    }

    void seededGeneratorsRepeat() {
        engine::ClockSeededRandom a(7), b(7);
        for (int i = 0; i < 10; ++i) {
            const float r = a.next();
            QCOMPARE(r, b.next());
            QVERIFY(r >= 0.0f && r < 1.0f);
        }
    }
};

QTEST_APPLESS_MAIN(TestFuncRnd)
#include "tst_funcrnd.moc"
