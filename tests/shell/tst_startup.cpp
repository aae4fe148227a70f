#include "ScriptedPrinterFonts.h"
#include "brushpanel/BrushForm.h"
#include "canvas/CanvasForm.h"
#include "document/UndoForm.h"
#include "engine/FontNames.h"
#include "engine/Units.h"
#include "palette/PaletteForm.h"
#include "shell/MainMDI.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QMdiArea>
#include <QTest>
#include <memory>

using shell::MainMDI;

Q_DECLARE_METATYPE(ScriptedPrinterFonts)

namespace {

// The file dialog's filter as start-up sets it.
class FilterOnlyDialog : public platform::FileDialog {
  public:
    QString filter;
    void setFilter(const QString& f) override { filter = f; }
    bool showOpen() override { return false; }
    bool showSave() override { return false; }
    QString fileName() const override { return QString(); }
    void setFileName(const QString&) override {}
};

std::unique_ptr<MainMDI> startWith(ScriptedPrinterFonts& printer,
                                   platform::FileDialog* dialog = nullptr) {
    shell::Seams seams;
    seams.printerFonts = &printer;
    seams.fileDialog = dialog;
    return std::make_unique<MainMDI>(seams);
}

QStringList entries(const QComboBox& box) {
    QStringList list;
    for (int i = 0; i < box.count(); ++i)
        list.append(box.itemText(i));
    return list;
}

QStringList fallbackNames() {
    QStringList names;
    for (QStringView name : engine::FallbackFontNames)
        names.append(name.toString());
    return names;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
  private slots:
    void startsWithItsStateSet() {
        ScriptedPrinterFonts printer = ScriptedPrinterFonts::with({"Sans"});
        FilterOnlyDialog dialog;
        const auto window = startWith(printer, &dialog);
        QCOMPARE(window->windowTitle(), QStringLiteral("Veltrane"));
        QVERIFY(window->windowIcon().availableSizes().contains(QSize(32, 32)));
        QVERIFY(window->files().FileName.isEmpty());
        QCOMPARE(dialog.filter, QStringLiteral("ビットマップ (*.bmp)|*.bmp|"));
        QCOMPARE(window->drawState().BrushType, engine::BrushKind::Line);
        QVERIFY(!window->drawState().OneShot);
        QCOMPARE(window->paletteState().PalR[7], std::int16_t(196));
        QCOMPARE(window->paletteState().PalB[9], std::uint8_t(255));

        engine::DrawingSurface& surface = window->canvasForm().surface();
        QCOMPARE(surface.drawWidth(), 1);
        QCOMPARE(surface.fillStyle(), int(engine::DrawingSurface::Solid));
        // The canvas keeps its own scale until a brush is chosen.
        QCOMPARE(surface.scaleMode(), engine::DrawingSurface::ScaleMode::User);
        QVERIFY(window->undoForm().PicNow->picture().isNull());
        QVERIFY(window->undoForm().PicUndo->picture().isNull());
        QVERIFY(!window->menus.MeEUndo->isEnabled());

        window->showMaximized();
        QVERIFY(window->isMaximized());
        window->showNormal();
        QCOMPARE(window->mdiArea()->size(),
                 QSize(engine::units::twipsToPixels(8445), engine::units::twipsToPixels(7290)));
        window->showMaximized();
        QVERIFY(!window->undoForm().isVisible());
        QVERIFY(window->existingPaletteForm()->isVisible());
        QVERIFY(window->existingBrushForm()->isVisible());
        QVERIFY(window->canvasForm().isVisible());
        QCOMPARE(window->mdiArea()->activeSubWindow(), &window->canvasForm());
        QCOMPARE(window->existingBrushForm()->FrmPen[0]->isVisible(), true);
    }

    void panelsStandSideBySideAlongTheTop() {
        ScriptedPrinterFonts printer = ScriptedPrinterFonts::with({"Sans"});
        const auto window = startWith(printer);
        window->showMaximized();
        const QRect palette = window->paletteForm().geometry();
        const QRect brush = window->brushForm().geometry();
        const QRect canvas = window->canvasForm().geometry();
        QCOMPARE(palette.topLeft(), QPoint(0, 0));
        QCOMPARE(brush.topLeft(), QPoint(palette.width(), 0));
        QCOMPARE(canvas.topLeft(), QPoint(palette.width() + brush.width(), 0));
    }

    void fontListOfTheDefaultPrinter_data() {
        QTest::addColumn<ScriptedPrinterFonts>("printer");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<bool>("placed");
        const QStringList printerFonts{"Zeta Sans", "Alpha Serif", "Mono"};
        QTest::newRow("printer with fonts, in its order")
            << ScriptedPrinterFonts::with(printerFonts) << printerFonts << true;
        QTest::newRow("no printer") << ScriptedPrinterFonts::none() << fallbackNames() << false;
        QTest::newRow("printer with no fonts")
            << ScriptedPrinterFonts::with({}) << QStringList{} << true;
        ScriptedPrinterFonts failing = ScriptedPrinterFonts::with(printerFonts);
        failing.failAt = 1;
        QTest::newRow("printer failing at the second name")
            << failing << QStringList{"Zeta Sans"} + fallbackNames() << false;
    }
    void fontListOfTheDefaultPrinter() {
        QFETCH(ScriptedPrinterFonts, printer);
        QFETCH(QStringList, list);
        QFETCH(bool, placed);
        const auto window = startWith(printer);
        window->showMaximized();
        QComboBox* fonts = window->brushForm().Combo4;
        QCOMPARE(entries(*fonts), list);
        QCOMPARE(fonts->currentText(), QStringLiteral("ＭＳ Ｐゴシック"));

        const QRect palette = window->paletteForm().geometry();
        const QRect brush = window->brushForm().geometry();
        // Start-up places the brush panel beside the palette, unless the printer
        // failed: then it stays where the workspace put it, clear of the palette.
        if (placed)
            QCOMPARE(brush.topLeft(), QPoint(palette.width(), 0));
        QVERIFY(!brush.intersects(palette));
        QVERIFY(window->brushForm().isVisible());
        // The canvas leaves the brush panel's column free either way.
        QCOMPARE(window->canvasForm().geometry().topLeft(),
                 QPoint(palette.width() + brush.width(), 0));
    }

    void thousandsOfFamiliesAllListed() {
        QStringList many;
        for (int i = 0; i < 20000; ++i)
            many.append(QStringLiteral("Family %1").arg(i));
        ScriptedPrinterFonts printer = ScriptedPrinterFonts::with(many);
        const auto window = startWith(printer);
        QCOMPARE(window->brushForm().Combo4->count(), 20000);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
