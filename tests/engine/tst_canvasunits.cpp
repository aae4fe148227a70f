/*
 * Checks which scale a canvas ends up with when a brush is chosen and when the canvas is fitted.
 * Each row starts from the same user scale on a new surface, applies the rule once for its brush
 * and moment, and reads back the mode and the width in units.
 */
#include "engine/CanvasUnits.h"
#include "engine/DrawingSurface.h"

#include <QTest>

using engine::BrushKind;
using engine::DrawingSurface;
using engine::UnitsMoment;

// QTest::addColumn and QFETCH need a type known to Qt's meta-type system, so these enums are
// declared before the tables use them.
Q_DECLARE_METATYPE(BrushKind)
Q_DECLARE_METATYPE(UnitsMoment)
Q_DECLARE_METATYPE(DrawingSurface::ScaleMode)

class TestCanvasUnits : public QObject {
    Q_OBJECT

  private slots:
    // A canvas fitted with its own scale, 10000 units across 200 pixels, then
    // the rule applied: the units one pixel spans show which scale holds.
    void unitsByBrushAndMoment_data() {
        QTest::addColumn<BrushKind>("brush");
        QTest::addColumn<UnitsMoment>("moment");
        QTest::addColumn<DrawingSurface::ScaleMode>("mode");
        QTest::addColumn<double>("unitsAcross");
        const auto user = DrawingSurface::ScaleMode::User;
        const auto twips = DrawingSurface::ScaleMode::Twips;
        const auto pixels = DrawingSurface::ScaleMode::Pixels;
        // At 15 twips a pixel, 200 pixels span 200 x 15 = 3000 units.
        QTest::newRow("line chosen")
            << BrushKind::Line << UnitsMoment::BrushChosen << twips << 3000.0;
        QTest::newRow("star chosen")
            << BrushKind::Star << UnitsMoment::BrushChosen << twips << 3000.0;
        QTest::newRow("text chosen")
            << BrushKind::Text << UnitsMoment::BrushChosen << pixels << 200.0;
        // Fitting leaves the fan with the canvas's own 10000 units, but the text brush in the next
        // row goes to pixels even then.
        QTest::newRow("fan, canvas fitted")
            << BrushKind::Fan << UnitsMoment::CanvasFitted << user << 10000.0;
        QTest::newRow("text, canvas fitted")
            << BrushKind::Text << UnitsMoment::CanvasFitted << pixels << 200.0;
    }
    void unitsByBrushAndMoment() {
        QFETCH(BrushKind, brush);
        QFETCH(UnitsMoment, moment);
        QFETCH(DrawingSurface::ScaleMode, mode);
        QFETCH(double, unitsAcross);
        DrawingSurface canvas(15.0);
        canvas.setPixelSize(QSize(200, 200));
        // This has to come before the rule: the fitted fan row passes only if this scale is still
        // in force afterwards.
        canvas.setScale(0, 0, 10000, 10000);
        engine::applyCanvasUnits(canvas, brush, moment);
        QCOMPARE(canvas.scaleMode(), mode);
        QCOMPARE(canvas.scaleWidth(), unitsAcross);
    }
};

QTEST_MAIN(TestCanvasUnits)
#include "tst_canvasunits.moc"
