// Every brush but the text brush, at many pen widths and fill styles, drawn along
// one fixed walk with fixed random numbers, compared pixel for pixel with the
// pictures in figures/. The pictures hold what the brushes drew when they were
// made, so any change to how a figure is rasterised shows here. Run with
// VELTRANE_WRITE_FIGURES=<folder> to write the pictures there instead.
#include "RecordingHost.h"
#include "engine/StrokeCycle.h"

#include <QDir>
#include <QTest>

using engine::Field;

namespace {

// A fixed, platform-independent sequence of values in [0, 1).
class FixedSequence final : public engine::RandomSource {
  public:
    explicit FixedSequence(std::uint32_t seed) : m_state(seed) {}
    float next() override { return float(step() >> 8) * (1.0f / 16777216.0f); }
    std::uint32_t step() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }

  private:
    std::uint32_t m_state;
};

using Fields = QHash<Field, QString>;

using engine::BrushKind;

struct Scene {
    BrushKind brush;
    int pen;
    Fields fields;
    std::array<std::uint8_t, engine::RndSlot::Count> random{};
    int fillStyle = 0;
    int moves = 40;
    bool atCentre = false; // every event at the canvas's centre, not along the walk
};

const Fields Line{
    {Field::F0L1, "900"}, {Field::F0L2, "-300"}, {Field::F0A1, "360"}, {Field::F0A2, "0"}};
const Fields Circle{{Field::F2R1, "1200"}, {Field::F2R2, "0"}};

Fields figure(BrushKind brush, const QString& sides, const QString& length,
              const QString& step = "1") {
    if (brush == BrushKind::Polygon)
        return {{Field::F3N, sides},
                {Field::F3L1, length},
                {Field::F3L2, "-200"},
                {Field::F3A1, "360"},
                {Field::F3A2, "0"}};
    return {{Field::F4N, sides},  {Field::F4L1, length}, {Field::F4L2, "-200"},
            {Field::F4A1, "360"}, {Field::F4A2, "0"},    {Field::CmbF4S, step}};
}

// A 240 x 180 pixel white canvas in twips, and one stroke of `scene` along a walk
// that leaves the canvas on every side.
QImage render(const Scene& scene) {
    engine::DrawState state;
    state.BrushType = scene.brush;
    state.PenWidth = std::uint8_t(scene.pen);
    state.RndFlag = scene.random;
    RecordingHost host;
    host.fields = scene.fields;
    host.main = engine::Color::rgb(20, 40, 160);
    host.sub = engine::Color::rgb(230, 180, 30);
    FixedSequence random(12345);
    FixedSequence walk(777);
    engine::DrawingSurface surface(15.0);
    surface.setPixelSize(QSize(240, 180));
    surface.setBackColor(engine::Color::rgb(255, 255, 255));
    surface.setScaleMode(engine::DrawingSurface::ScaleMode::Twips);
    surface.setFillStyle(scene.fillStyle);
    engine::StrokeCycle strokes(state, random, host);
    const auto next = [&walk](double span) {
        return float((double(walk.step() % 100000) / 100000.0 * 1.4 - 0.2) * span);
    };
    const auto at = [&](auto event) {
        if (scene.atCentre)
            event(120 * 15.0f, 90 * 15.0f);
        else
            event(next(240 * 15), next(180 * 15));
    };
    at([&](float x, float y) { strokes.mouseDown(engine::LeftButton, surface, x, y); });
    for (int i = 0; i < scene.moves; ++i)
        at([&](float x, float y) { strokes.mouseMove(surface, x, y); });
    strokes.mouseUp(engine::LeftButton);
    return surface.image().convertToFormat(QImage::Format_RGB32);
}

QString figuresFolder() {
    return QStringLiteral(VELTRANE_FIGURES_DIR);
}

} // namespace

Q_DECLARE_METATYPE(Scene)

class TestFigureReference : public QObject {
    Q_OBJECT
  private slots:
    void figuresMatchTheirPictures_data() {
        QTest::addColumn<Scene>("scene");
        const std::array<std::uint8_t, engine::RndSlot::Count> lineRandom{1, 1, 0, 0, 0, 0, 0};
        for (int pen : {1, 2, 3, 4, 7, 12, 32})
            QTest::addRow("line-pen%d", pen) << Scene{BrushKind::Line, pen, Line, lineRandom};
        for (int pen : {1, 4, 5})
            QTest::addRow("fan-pen%d", pen) << Scene{BrushKind::Fan, pen, {}, {}};
        for (int fill = 0; fill < 8; ++fill)
            QTest::addRow("circle-fill%d", fill) << Scene{
                BrushKind::Circle, 1 + fill % 3 * 3, Circle, {0, 0, 1, 0, 0, 0, 0}, fill, 12};
        const std::array<std::uint8_t, engine::RndSlot::Count> polygonRandom{0, 0, 0, 1, 1, 1, 1};
        for (int pen : {1, 6})
            QTest::addRow("pentagon-pen%d", pen)
                << Scene{BrushKind::Polygon, pen, figure(BrushKind::Polygon, "5", "900"),
                         polygonRandom,      0,   15};
        QTest::newRow("polygon-4.5-pen2") << Scene{
            BrushKind::Polygon, 2, figure(BrushKind::Polygon, "4.5", "700"), polygonRandom, 0, 15};
        QTest::newRow("polygon-32767-pen1") << Scene{BrushKind::Polygon,
                                                     1,
                                                     figure(BrushKind::Polygon, "32767", "500"),
                                                     polygonRandom,
                                                     0,
                                                     3,
                                                     true};
        QTest::newRow("star-7-3-pen3") << Scene{
            BrushKind::Star, 3, figure(BrushKind::Star, "7", "1500", "3"), polygonRandom, 0, 15};
        for (int pen : {2, 5, 16})
            QTest::addRow("star-11-4-pen%d", pen)
                << Scene{BrushKind::Star, pen, figure(BrushKind::Star, "11", "2500", "4"),
                         polygonRandom,   0,   6};
        for (int pen : {1, 4, 9})
            QTest::addRow("star-32767-16383-pen%d", pen)
                << Scene{BrushKind::Star,
                         pen,
                         figure(BrushKind::Star, "32767", "1300", "16383"),
                         polygonRandom,
                         0,
                         3,
                         true};
    }
    void figuresMatchTheirPictures() {
        QFETCH(Scene, scene);
        const QImage drawn = render(scene);
        const QString name = QString::fromLatin1(QTest::currentDataTag()) + ".png";
        if (const QByteArray out = qgetenv("VELTRANE_WRITE_FIGURES"); !out.isEmpty()) {
            QVERIFY(drawn.save(QDir(QString::fromLocal8Bit(out)).filePath(name)));
            return;
        }
        const QImage expected =
            QImage(QDir(figuresFolder()).filePath(name)).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!expected.isNull(), qPrintable("no picture " + name));
        QCOMPARE(drawn.size(), expected.size());
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y) != expected.pixel(x, y) && differing++ == 0)
                    first = QPoint(x, y);
        if (differing > 0) {
            const QString kept = QDir::temp().filePath("drawn-" + name);
            drawn.save(kept);
            QFAIL(qPrintable(
                QStringLiteral("%1 pixels differ, the first at (%2, %3); drawn kept as %4")
                    .arg(differing)
                    .arg(first.x())
                    .arg(first.y())
                    .arg(kept)));
        }
    }
};

QTEST_MAIN(TestFigureReference)
#include "tst_figurereference.moc"
