// The printer's font names made from Qt's family list: each family once, by its
// own name.

#include "platform/PrinterFonts.h"

#include <QtTest>

// Checks platform::familyNames, which turns Qt's family list into printer font names, with no
// printer or installed font involved. Qt Test fills the table from the _data slot, then runs
// familyNames() once per row, and the result must match in content and order.
class TestFontFamilies : public QObject {
    Q_OBJECT

  private slots:
    void familyNames_data();
    void familyNames();
};

void TestFontFamilies::familyNames_data() {
    QTest::addColumn<QStringList>("qtFamilies");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("one foundry each")
        << QStringList{"DejaVu Sans", "IPAGothic", "Noto Sans CJK JP"}
        << QStringList{"DejaVu Sans", "IPAGothic", "Noto Sans CJK JP"};
    // Four tagged entries shrink to two names: the bracketed tag and the space before it go, and a
    // repeated name keeps its first place.
    QTest::newRow("two foundries, as Qt lists them")
        << QStringList{"C059 [UKWN]", "C059 [urw]", "D050000L [urw]", "D050000L [URW ]",
                       "DejaVu Serif"}
        << QStringList{"C059", "D050000L", "DejaVu Serif"};
    QTest::newRow("a foundry's family beside the untagged one")
        << QStringList{"Nimbus Sans", "Nimbus Sans [urw]"} << QStringList{"Nimbus Sans"};
    QTest::newRow("names that differ in case only, first spelling kept")
        << QStringList{"Liberation Mono", "liberation mono [1ASC]"}
        << QStringList{"Liberation Mono"};
    QTest::newRow("Japanese names")
        << QStringList{"IPA明朝 [IPA ]", "IPA明朝 [UKWN]", "ＭＳ ゴシック"}
        << QStringList{"IPA明朝", "ＭＳ ゴシック"};
    // "[Brackets]" has no name ahead of the bracket, and the other two lack one half of the pair,
    // so all three pass through unchanged.
    QTest::newRow("brackets that are no foundry tag")
        << QStringList{"[Brackets]", "Ornaments [", "Ticks ]"}
        << QStringList{"[Brackets]", "Ornaments [", "Ticks ]"};
    QTest::newRow("no families") << QStringList{} << QStringList{};
}

void TestFontFamilies::familyNames() {
    QFETCH(QStringList, qtFamilies);
    QFETCH(QStringList, names);
    QCOMPARE(platform::familyNames(qtFamilies), names);
}

QTEST_APPLESS_MAIN(TestFontFamilies)
#include "tst_fontfamilies.moc"
