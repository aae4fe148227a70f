// Every brush but the text brush, at many pen widths and fill styles, drawn along
// one fixed walk with fixed random numbers, compared pixel for pixel with the
// pictures in figures/; and 3,000 scenes made up at random from a fixed seed, in
// every unit, with colours changing within figures and background pictures,
// compared with the digests of their pictures and dirty rectangles in
// figures/random-scenes.txt. Both hold what the brushes drew when they were made,
// so any change to how a figure is rasterised shows here. Run with
// VELTRANE_WRITE_FIGURES=<folder> to write the pictures and the digests there
// instead.
#include "RecordingHost.h"
#include "engine/StrokeCycle.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>
#include <optional>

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
    // The made-up scenes' own seeds, units, colours and background.
    std::uint32_t randomSeed = 12345, walkSeed = 777;
    engine::DrawingSurface::ScaleMode mode = engine::DrawingSurface::ScaleMode::Twips;
    std::optional<QRectF> userScale{}; // (x1, y1)-(x2, y2) as left, top, right, bottom
    engine::Color main = engine::Color::rgb(20, 40, 160);
    std::vector<engine::Color> mainPerRead{}; // then `main`
    QImage picture{};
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

// What one stroke left: the picture and the dirty rectangle.
struct Drawn {
    QImage image;
    QRect dirty;
};

// A 240 x 180 pixel white canvas, in twips unless the scene says otherwise, and
// one stroke of `scene` along a walk that leaves the canvas on every side.
Drawn render(const Scene& scene) {
    engine::DrawState state;
    state.BrushType = scene.brush;
    state.PenWidth = std::uint8_t(scene.pen);
    state.RndFlag = scene.random;
    RecordingHost host;
    host.fields = scene.fields;
    host.main = scene.main;
    host.colourPerRead = scene.mainPerRead;
    host.sub = engine::Color::rgb(230, 180, 30);
    FixedSequence random(scene.randomSeed);
    FixedSequence walk(scene.walkSeed);
    engine::DrawingSurface surface(15.0);
    surface.setPixelSize(QSize(240, 180));
    surface.setBackColor(engine::Color::rgb(255, 255, 255));
    if (!scene.picture.isNull())
        surface.setPicture(scene.picture);
    surface.setScaleMode(scene.mode);
    if (scene.userScale)
        surface.setScale(scene.userScale->left(), scene.userScale->top(), scene.userScale->right(),
                         scene.userScale->bottom());
    surface.setFillStyle(scene.fillStyle);
    const QPointF topLeft = surface.toUnits(QPointF(0, 0)),
                  size = surface.toUnits(QPointF(240, 180)) - topLeft;
    surface.takeDirty();
    engine::StrokeCycle strokes(state, random, host);
    const auto next = [&walk](double origin, double span) {
        return float(origin + (double(walk.step() % 100000) / 100000.0 * 1.4 - 0.2) * span);
    };
    // y is drawn before x, as when the pictures were made: the arguments of one
    // call are evaluated in no set order, and compilers differ in it.
    const auto at = [&](auto event) {
        if (scene.atCentre) {
            event(float(topLeft.x() + size.x() / 2), float(topLeft.y() + size.y() / 2));
            return;
        }
        const float y = next(topLeft.y(), size.y());
        const float x = next(topLeft.x(), size.x());
        event(x, y);
    };
    at([&](float x, float y) { strokes.mouseDown(engine::LeftButton, surface, x, y); });
    for (int i = 0; i < scene.moves; ++i)
        at([&](float x, float y) { strokes.mouseMove(surface, x, y); });
    strokes.mouseUp(engine::LeftButton);
    const QRect dirty = surface.takeDirty();
    return {surface.image().convertToFormat(QImage::Format_RGB32), dirty};
}

// Scene `index` of the made-up ones, the same on every machine: each value is
// drawn in an order the language fixes.
Scene randomScene(std::uint32_t index) {
    FixedSequence g(0x9e3779b9u ^ (index * 2654435761u));
    for (int i = 0; i < 4; ++i)
        g.step();
    const auto pick = [&g](std::uint32_t n) { return int(g.step() % n); };
    const auto number = [&](int lo, int hi) { return QString::number(lo + pick(hi - lo + 1)); };
    Scene s{BrushKind(pick(5)), pick(4) == 0 ? 1 + pick(64) : 1 + pick(8), {}};
    for (std::uint8_t& slot : s.random)
        slot = std::uint8_t(pick(3) == 0);
    s.fillStyle = pick(8);
    s.moves = 1 + pick(8);
    s.atCentre = pick(6) == 0;
    s.randomSeed = g.step();
    s.walkSeed = g.step();
    switch (pick(5)) {
    case 0:
        s.mode = engine::DrawingSurface::ScaleMode::Pixels;
        break;
    case 1: { // a user scale, upside down or right to left now and then
        s.mode = engine::DrawingSurface::ScaleMode::User;
        const double left = pick(2) ? -500 : 800, top = pick(2) ? 300 : -100;
        const double right = pick(2) ? 2500 : -1200, bottom = pick(2) ? 1800 : -900;
        s.userScale = QRectF(QPointF(left, top), QPointF(right, bottom));
        break;
    }
    default:
        break;
    }
    const int red = pick(256), green = pick(256), blue = pick(256);
    s.main = engine::Color::rgb(red, green, blue);
    switch (s.brush) {
    case BrushKind::Line:
        s.fields = {{Field::F0L1, number(-3000, 3000)},
                    {Field::F0L2, number(-3000, 3000)},
                    {Field::F0A1, number(-400, 400)},
                    {Field::F0A2, number(-400, 400)}};
        break;
    case BrushKind::Fan:
        break;
    case BrushKind::Circle:
        s.fields = {{Field::F2R1, number(-200, 2500)}, {Field::F2R2, number(-200, 2500)}};
        break;
    default: {
        static const QStringList sides{"1", "2", "3", "4.5", "5", "6", "7.25", "12", "-5"};
        const int n = pick(3) == 0 ? 1 + pick(pick(8) == 0 ? 3000 : 300) : 0;
        const QString sidesText = n > 0 ? QString::number(n) : sides[pick(sides.size())];
        const QString step = number(-2, std::max(2, sidesText.toInt()));
        s.fields = figure(s.brush, sidesText, number(-2500, 2500), step);
        s.fields[s.brush == BrushKind::Polygon ? Field::F3L2 : Field::F4L2] = number(-2500, 2500);
        s.fields[s.brush == BrushKind::Polygon ? Field::F3A1 : Field::F4A1] = number(-720, 720);
        s.fields[s.brush == BrushKind::Polygon ? Field::F3A2 : Field::F4A2] = number(-720, 720);
        if (pick(3) == 0) { // colours picked while a figure is drawn
            const engine::Color others[] = {engine::Color::rgb(200, 0, 0),
                                            engine::Color::rgb(0, 150, 0), s.main};
            for (int run = 0; run < 40; ++run) {
                const size_t reads = size_t(1 + pick(6));
                s.mainPerRead.insert(s.mainPerRead.end(), reads, others[pick(3)]);
            }
        }
        break;
    }
    }
    if (pick(8) == 0) { // a background picture, copied as it is or painted
        s.picture = QImage(240, 180, pick(2) ? QImage::Format_RGB32 : QImage::Format_ARGB32);
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 240; ++x)
                s.picture.setPixel(x, y, qRgb(x, y, (x * y) & 0xff));
    }
    return s;
}

constexpr int RandomScenes = 3000;

// A short digest of what a stroke left, pixels and dirty rectangle.
QByteArray digestOf(const Drawn& drawn) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Each pixel as its four bytes little end first, whatever the processor's order.
    QByteArray row(drawn.image.width() * 4, Qt::Uninitialized);
    for (int y = 0; y < drawn.image.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(drawn.image.constScanLine(y));
        for (int x = 0; x < drawn.image.width(); ++x)
            qToLittleEndian(std::uint32_t(pixels[x]), row.data() + 4 * x);
        hash.addData(row);
    }
    const QString rect = QStringLiteral("%1 %2 %3 %4")
                             .arg(drawn.dirty.left())
                             .arg(drawn.dirty.top())
                             .arg(drawn.dirty.width())
                             .arg(drawn.dirty.height());
    hash.addData(rect.toLatin1());
    return hash.result().toHex().left(16);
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
        const QImage drawn = render(scene).image;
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

    void randomScenesMatchTheirDigests() {
        QList<QByteArray> digests;
        for (int i = 0; i < RandomScenes; ++i)
            digests << digestOf(render(randomScene(std::uint32_t(i))));
        const QString name = QStringLiteral("random-scenes.txt");
        if (const QByteArray out = qgetenv("VELTRANE_WRITE_FIGURES"); !out.isEmpty()) {
            QFile file(QDir(QString::fromLocal8Bit(out)).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(digests.join('\n') + '\n');
            return;
        }
        QFile file(QDir(figuresFolder()).filePath(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable("no digests " + name));
        const QList<QByteArray> expected = file.readAll().trimmed().split('\n');
        QCOMPARE(expected.size(), RandomScenes);
        QList<int> differing;
        for (int i = 0; i < RandomScenes; ++i)
            if (digests[i] != expected[i])
                differing << i;
        if (!differing.isEmpty()) {
            const QString kept = QDir::temp().filePath(
                QStringLiteral("drawn-random-scene-%1.png").arg(differing.front()));
            render(randomScene(std::uint32_t(differing.front()))).image.save(kept);
            QFAIL(qPrintable(QStringLiteral("%1 scenes differ, the first %2; drawn kept as %3")
                                 .arg(differing.size())
                                 .arg(differing.front())
                                 .arg(kept)));
        }
    }
};

QTEST_MAIN(TestFigureReference)
#include "tst_figurereference.moc"
