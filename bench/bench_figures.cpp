// The figures kept beside the pixels: a move of each brush with the figures kept
// beside the same move without them, timed in turns; the memory of 1,000 moves
// of the largest polygon and star; and exporting 100,000 mixed figures to SVG
// and PDF.
#include "FieldHost.h"
#include "Interleaved.h"
#include "engine/FontNames.h"
#include "engine/StrokeCycle.h"
#include "vector/PdfWriter.h"
#include "vector/SvgWriter.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

// The benchmarks' way to a surface that keeps no figures.
struct FigureRecordingSwitch {
    static void set(DrawingSurface& surface, bool on) { surface.m_recordsFigures = on; }
};

} // namespace engine

namespace {

using bench::Contest;
using bench::Role;
using bench::Side;
using engine::BrushKind;
using engine::Field;
using Fields = QHash<Field, QString>;

constexpr float TwipsPerPixel = 15.0f;
constexpr int CanvasSide = 600;

// A stroke pressed at the canvas's centre; every move goes to the same place,
// so every move draws the same figure: the fan's a line from the centre, every
// other brush's at the centre. The text brush prints on a press, so its moves
// are clicks at the centre.
struct Stroke {
    engine::DrawState state;
    FieldHost host;
    engine::ClockSeededRandom random{1};
    engine::DrawingSurface surface{TwipsPerPixel};
    engine::StrokeCycle strokes{state, random, host};
    float centre = CanvasSide * TwipsPerPixel / 2;
    float reach = 0;
    std::size_t moves = 0;

    Stroke(BrushKind brush, Fields fields, bool recording = true) {
        engine::FigureRecordingSwitch::set(surface, recording);
        host.fields = std::move(fields);
        state.BrushType = brush;
        reach = brush == BrushKind::Fan ? CanvasSide * TwipsPerPixel / 4 : 0;
        surface.setPixelSize(QSize(CanvasSide, CanvasSide));
        surface.setBackColor(engine::Color::rgb(255, 255, 255));
        surface.setScaleMode(engine::DrawingSurface::ScaleMode::Twips);
        strokes.mouseDown(engine::LeftButton, surface, centre, centre);
    }
    void move() {
        if (state.BrushType == BrushKind::Text) {
            strokes.mouseUp(engine::LeftButton);
            strokes.mouseDown(engine::LeftButton, surface, centre, centre);
        } else {
            strokes.mouseMove(surface, centre + reach, centre + reach / 2);
        }
        bench::keep(surface.takeDirty());
        if (++moves % 100000 == 0) // the figures of one background, bounded
            surface.setBackColor(engine::Color::rgb(255, 255, 255));
    }
};

Fields fieldsOf(BrushKind brush) {
    switch (brush) {
    case BrushKind::Fan:
        return {{Field::F0L1, "1500"}, {Field::F0A1, "30"}};
    case BrushKind::Circle:
        return {{Field::F2R1, "900"}, {Field::F2R2, "0"}};
    case BrushKind::Polygon:
        return {{Field::F3N, "12"},
                {Field::F3L1, "600"},
                {Field::F3L2, "0"},
                {Field::F3A1, "0"},
                {Field::F3A2, "0"}};
    case BrushKind::Star:
        return {{Field::F4N, "5"},  {Field::F4L1, "2000"}, {Field::F4L2, "0"},
                {Field::F4A1, "0"}, {Field::F4A2, "0"},    {Field::CmbF4S, "2"}};
    case BrushKind::Text:
        return {{Field::Text17, "Veltrane"},
                {Field::Text18, "14"},
                {Field::Combo4, engine::FallbackFontNames[0].toString()},
                {Field::Text19, "30"}};
    default:
        return {{Field::F0L1, "1500"}, {Field::F0L2, "0"}, {Field::F0A1, "30"}, {Field::F0A2, "0"}};
    }
}

// Moves of `brush`, the figures kept or not; the picture is one move's.
Side movesOf(BrushKind brush, bool recording) {
    auto stroke = std::make_shared<Stroke>(brush, fieldsOf(brush), recording);
    return {recording ? "figures kept" : "no figures",
            bench::repeated([stroke] { stroke->move(); }), [=] {
                Stroke fresh(brush, fieldsOf(brush), recording);
                fresh.move();
                return fresh.surface.image();
            }};
}

void recordingCost(bench::Interleaved& runner) {
    runner.table("A move with the figures kept against the same move without them", "kept");
    const std::pair<const char*, BrushKind> brushes[] = {
        {"line", BrushKind::Line},       {"fan", BrushKind::Fan},   {"circle", BrushKind::Circle},
        {"polygon", BrushKind::Polygon}, {"star", BrushKind::Star}, {"text", BrushKind::Text}};
    for (const auto& [name, brush] : brushes)
        runner.row(std::string("move/") + name, [brush] {
            return Contest{movesOf(brush, true), {{"without", Role::Floor, movesOf(brush, false)}}};
        });
}

// 1,000 moves with a figure of 32767 corners: the bytes the figures hold.
void largestFigures() {
    std::printf("\nThe memory of 1,000 moves with a figure of 32767 corners\n\n"
                "| figure | bytes the figures took |\n|---|---|\n");
    const std::pair<const char*, Fields> figures[] = {{"32767-gon",
                                                       {{Field::F3N, "32767"},
                                                        {Field::F3L1, "1"},
                                                        {Field::F3L2, "0"},
                                                        {Field::F3A1, "0"},
                                                        {Field::F3A2, "0"}}},
                                                      {"{32767/16383} star",
                                                       {{Field::F4N, "32767"},
                                                        {Field::F4L1, "30"},
                                                        {Field::F4L2, "0"},
                                                        {Field::F4A1, "0"},
                                                        {Field::F4A2, "0"},
                                                        {Field::CmbF4S, "16383"}}}};
    for (const auto& [name, fields] : figures) {
        Stroke stroke(fields.contains(Field::F4N) ? BrushKind::Star : BrushKind::Polygon, fields);
        const std::size_t before = stroke.surface.figures().bytes();
        for (int i = 0; i < 1000; ++i)
            stroke.move();
        std::printf("| %s | %zu |\n", name, stroke.surface.figures().bytes() - before);
    }
    std::fflush(stdout);
}

enum class FigureKind { Line, Circle, Polygon, Text };

// 100,000 figures in turns: lines, circles of every fill style, polygons and
// texts; or, with `only`, the quarter of them of that kind.
engine::Figures mixedFigures(std::optional<FigureKind> only = {}) {
    engine::Figures figures;
    figures.restart({Qt::white, QImage()});
    QFont font;
    font.setPixelSize(14);
    for (int i = 0; i < 100000; ++i) {
        const QPointF at((i * 37) % CanvasSide, (i * 91) % CanvasSide);
        const QColor colour = QColor::fromHsv(i % 360, 200, 200);
        const auto kind = FigureKind(i % 4);
        if (only && kind != *only)
            continue;
        switch (kind) {
        case FigureKind::Line:
            figures.append(engine::Figures::Line{at, at + QPointF(40, 15), 1 + i % 9, colour});
            break;
        case FigureKind::Circle:
            figures.append(engine::Figures::Circle{at, 20, 1 + i % 3, colour, Qt::yellow,
                                                   engine::fill::Style(i % 8)});
            break;
        case FigureKind::Polygon:
            figures.append(engine::Figures::Chain{
                {at * TwipsPerPixel, 300, 0.1 * i, -6.283185306 / 7, 0, 7, 1},
                {QPointF(0, 0), QPointF(TwipsPerPixel, TwipsPerPixel)},
                1,
                colour});
            break;
        case FigureKind::Text:
            figures.append(engine::Figures::Text{at, "Veltrane", font, (i % 36) * 100, colour});
        }
    }
    return figures;
}

void keepPdf(const engine::Figures& figures, QSize canvas) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    bench::keep(vector::writePdf(figures, canvas, buffer));
}

// Each export `Runs` times, all in turns: the median, lowest and highest; the
// PDF of each kind's quarter alone shows where its time goes.
void exports() {
    constexpr int Runs = 5;
    const engine::Figures figures = mixedFigures();
    const engine::Figures lines = mixedFigures(FigureKind::Line),
                          circles = mixedFigures(FigureKind::Circle),
                          polygons = mixedFigures(FigureKind::Polygon),
                          texts = mixedFigures(FigureKind::Text);
    const QSize canvas(CanvasSide, CanvasSide);
    const std::pair<const char*, std::function<void()>> formats[] = {
        {"svg", [&] { bench::keep(vector::svgOf(figures, canvas)); }},
        {"pdf", [&] { keepPdf(figures, canvas); }},
        {"pdf, the 25,000 lines alone", [&] { keepPdf(lines, canvas); }},
        {"pdf, the 25,000 circles alone", [&] { keepPdf(circles, canvas); }},
        {"pdf, the 25,000 polygons alone", [&] { keepPdf(polygons, canvas); }},
        {"pdf, the 25,000 texts alone", [&] { keepPdf(texts, canvas); }},
    };
    std::vector<std::vector<double>> seconds(std::size(formats));
    for (auto& [name, run] : formats)
        run(); // warm
    for (int r = 0; r < Runs; ++r) {
        for (std::size_t f = 0; f < std::size(formats); ++f) {
            QElapsedTimer timer;
            timer.start();
            formats[f].second();
            seconds[f].push_back(double(timer.nsecsElapsed()) / 1e9);
        }
    }
    std::printf("\nExporting 100,000 mixed figures (%d runs in turns)\n\n"
                "| format | median | lowest-highest |\n|---|---|---|\n",
                Runs);
    for (std::size_t f = 0; f < std::size(formats); ++f) {
        std::vector<double>& s = seconds[f];
        std::sort(s.begin(), s.end());
        std::printf("| %s | %.3f s | %.3f-%.3f s |\n", formats[f].first, s[s.size() / 2], s.front(),
                    s.back());
    }
    std::fflush(stdout);
}

// Whether --only, if given, names `section`, as it names the rows it runs.
bool wanted(int argc, char** argv, const std::string& section) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--only=", 0) == 0)
            return section.find(arg.substr(7)) != std::string::npos;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    engine::installFallbackFontSubstitutions();
    bench::Interleaved runner(argc, argv);
    recordingCost(runner);
    if (wanted(argc, argv, "memory"))
        largestFigures();
    if (wanted(argc, argv, "export"))
        exports();
    return 0;
}
