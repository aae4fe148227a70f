// The real default printer's fonts, on a private CUPS server with and without a
// queue (see startup.cmake).
#include "ShellFixture.h"
#include "palette/PaletteForm.h"
#include "platform/PrinterFonts.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QSet>
#include <QTest>

class TestPrinterFonts : public QObject {
    Q_OBJECT
  private slots:
    void aDefaultPrinterOffersTheInstalledFamilies() {
        platform::SystemPrinterFonts printer;
        const std::optional<int> count = printer.fontCount();
        QVERIFY(count);
        const QStringList families = platform::familyNames(QFontDatabase::families());
        QCOMPARE(*count, int(families.size()));
        QVERIFY(*count > 0);
        // Each family once, by its name: no foundry tags, no near-duplicates.
        QSet<QString> seen;
        for (const QString& family : families) {
            QVERIFY2(!family.contains(QLatin1String(" [")), qPrintable(family));
            QVERIFY2(!seen.contains(family.toCaseFolded()), qPrintable(family));
            seen.insert(family.toCaseFolded());
        }
        QCOMPARE(printer.fontName(0), std::optional<QString>(families.first()));
        QCOMPARE(printer.fontName(*count - 1), std::optional<QString>(families.last()));
        QVERIFY(!printer.fontName(*count));

        shell::MainMDI window;
        QComboBox* fonts = named<QComboBox>(window.brushForm(), "Combo4");
        QCOMPARE(fonts->count(), int(families.size()));
        QCOMPARE(fonts->itemText(0), families.first());
        QCOMPARE(fonts->currentText(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(window.brushForm().pos(), QPoint(window.paletteForm().width(), 0));
    }

    void withoutAPrinterThereAreNoFonts() {
        platform::SystemPrinterFonts printer;
        QVERIFY(!printer.fontCount());

        shell::MainMDI window;
        QComboBox* fonts = named<QComboBox>(window.brushForm(), "Combo4");
        QCOMPARE(fonts->count(), 4);
        QCOMPARE(fonts->itemText(0), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(fonts->itemText(3), QStringLiteral("ＭＳ 明朝"));
        // The panel stays where a new child window comes up, one cascade step from
        // the palette, not beside it.
        const int caption = window.brushForm().widget()->geometry().top();
        QCOMPARE(window.brushForm().pos(), QPoint(caption, caption));
    }
};

QTEST_MAIN(TestPrinterFonts)
#include "tst_printerfonts.moc"
