#include "EngineFixture.h"

#include <QTest>

using engine::BrushKind;
using engine::Field;
namespace RndSlot = engine::RndSlot;

namespace {

// Every field of the brush panel as it is laid out.
QHash<Field, QString> laidOutFields() {
    return {{Field::F0L1, "500"}, {Field::F0L2, "100"}, {Field::F0A1, "90"}, {Field::F0A2, "0"},
            {Field::F2R1, "500"}, {Field::F2R2, "0"},   {Field::F3N, "5"},   {Field::F3L1, "500"},
            {Field::F3L2, "0"},   {Field::F3A1, "0"},   {Field::F3A2, "90"}, {Field::F4N, "5"},
            {Field::F4L1, "500"}, {Field::F4L2, "0"},   {Field::F4A1, "0"},  {Field::F4A2, "90"},
            {Field::CmbF4S, "2"}};
}

} // namespace

// The second bound of a quantity counts only while that quantity is random.
class TestSecondBounds : public QObject {
    Q_OBJECT
  private slots:
    void noNumberInTheSecondBound_data() {
        QTest::addColumn<int>("brush");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("random");
        const struct {
            const char* name;
            int brush;
            Field second;
            int slot;
        } quantities[] = {
            {"line length", 0, Field::F0L2, 0},   {"line tilt", 0, Field::F0A2, 1},
            {"circle radius", 2, Field::F2R2, 2}, {"polygon side", 3, Field::F3L2, 3},
            {"polygon tilt", 3, Field::F3A2, 4},  {"star side", 4, Field::F4L2, 5},
            {"star tilt", 4, Field::F4A2, 6},
        };
        for (const auto& q : quantities) {
            QTest::addRow("%s, fixed", q.name) << q.brush << int(q.second) << q.slot << false;
            QTest::addRow("%s, random", q.name) << q.brush << int(q.second) << q.slot << true;
        }
    }
    // Fixed, the figure comes from the first bound alone; random, a second bound
    // that is no number leaves the move without a figure.
    void noNumberInTheSecondBound() {
        QFETCH(int, brush);
        QFETCH(int, field);
        QFETCH(int, slot);
        QFETCH(bool, random);
        EngineFixture f{BrushKind(brush)};
        f.host.fields = laidOutFields();
        f.host.fields[Field(field)] = "abc";
        f.state.RndFlag[size_t(slot)] = random;
        f.stamp(1500, 1500);
        QCOMPARE(f.ink() > 0, !random);
    }
};

QTEST_APPLESS_MAIN(TestSecondBounds)
#include "tst_secondbounds.moc"
