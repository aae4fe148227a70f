// The font box's fallback names and which families the text brush accepts.
#include "engine/FontNames.h"

#include <QFont>
#include <QFontInfo>
#include <QtTest>

// The tests share the process's font database and its substitutions, so their order matters: what
// one test loads is there for the next.
class TestTextFontNames : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { engine::installFallbackFontSubstitutions(); }

    // Runs first: the first question of the process is answered like any later one.
    void localizedNameIsUsableFromTheFirstQuestion() {
        QVERIFY(engine::isUsableFamily("IPAゴシック"));
        // Asked twice on purpose: the second answer shows whether the first one was only right or
        // wrong because the fonts had just been loaded.
        QVERIFY(engine::isUsableFamily("IPAゴシック"));
    }

    void fallbackNamesInOrder() {
        // The order is part of the contract, as the first entry is the one the text brush falls
        // back to.
        const QStringList expected{"ＭＳ Ｐゴシック", "ＭＳ Ｐ明朝", "ＭＳ ゴシック", "ＭＳ 明朝"};
        QStringList names;
        for (QStringView name : engine::FallbackFontNames)
            names << name.toString();
        QCOMPARE(names, expected);
    }

    void fallbackNameDrawsWithJapaneseFontOfItsKind_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        // clang-format off
        QTest::newRow("proportional gothic") << "ＭＳ Ｐゴシック" << "IPAPGothic";
        QTest::newRow("proportional mincho") << "ＭＳ Ｐ明朝"     << "IPAPMincho";
        QTest::newRow("fixed gothic")        << "ＭＳ ゴシック"   << "IPAGothic";
        QTest::newRow("fixed mincho")        << "ＭＳ 明朝"       << "IPAMincho";
        // clang-format on
    }
    void fallbackNameDrawsWithJapaneseFontOfItsKind() {
        QFETCH(QString, name);
        QFETCH(QString, family);
        // QFont::family() would only repeat the requested name; QFontInfo tells which family was
        // really matched.
        QCOMPARE(QFontInfo(QFont(name)).family(), family);
    }

    void usableFamilies_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("usable");
        QTest::newRow("installed") << "IPAPGothic" << true;
        QTest::newRow("installed, other case") << "ipapgothic" << true;
        QTest::newRow("localized") << "IPA P明朝" << true;
        QTest::newRow("fallback name") << "ＭＳ 明朝" << true;
        // If the message counted as a font, a press that finds it in the box would not fall back
        // again.
        QTest::newRow("fallback message") << "使用不可フォント" << false;
        // Qt draws an unknown name with some other font, so being able to draw is no proof that a
        // family exists.
        QTest::newRow("unknown") << "No Such Font 123" << false;
        QTest::newRow("empty") << "" << false;
    }
    void usableFamilies() {
        QFETCH(QString, family);
        QFETCH(bool, usable);
        QCOMPARE(engine::isUsableFamily(family), usable);
    }
};

QTEST_MAIN(TestTextFontNames)
#include "tst_textfontnames.moc"
