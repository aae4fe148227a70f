// Cost of one text-brush press with its release, which takes the undo snapshot,
// for a tilted 22-character line: the very first press of the run, which loads
// the font, then presses with the font loaded, beside QPainter writing the same
// line; and the process memory across 10 000 presses, which shows any font left
// behind.
#include "FieldHost.h"
#include "QtBenchmarkMain.h"
#include "SideBySide.h"
#include "document/UndoForm.h"
#include "document/UndoHistory.h"
#include "engine/FontLayer.h"
#include "engine/FontNames.h"
#include "engine/StrokeCycle.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <fstream>
#include <unistd.h>

namespace {

using engine::Field;

class ZeroRandom final : public engine::RandomSource {
  public:
    float next() override { return 0; }
};

// The benchmarks' host whose release takes the snapshot of a real undo history.
class SnapshotHost final : public FieldHost {
  public:
    document::UndoHistory* undo = nullptr;
    void undoSnapshot() override { undo->UndoSnapshot(); }
};

// A 667-pixel canvas in pixels with the text brush.
struct TextRig : document::UndoHost {
    engine::DrawState state;
    SnapshotHost host;
    ZeroRandom random;
    engine::StrokeCycle strokes{state, random, host};
    engine::DrawingSurface surface{15.0};
    document::UndoForm undoWindow;
    QAction undoAction_;
    document::UndoHistory undo{*this};
    int step = 0;

    TextRig() {
        host.fields = {
            {Field::Text17,
             QStringLiteral("幾何学模様のペイントで文字を書いてみる例文字")}, // 22 characters
            {Field::Text18, "20"},
            {Field::Combo4, QStringLiteral("ＭＳ Ｐゴシック")},
            {Field::Text19, "30"},
        };
        host.main = engine::Color::rgb(200, 0, 0);
        host.sub = engine::Color::rgb(255, 255, 255);
        host.undo = &undo;
        surface.setPixelSize(QSize(667, 667));
        surface.setScaleMode(engine::DrawingSurface::ScaleMode::Pixels);
        state.BrushType = engine::BrushKind::Text;
    }
    engine::DrawingSurface& canvasSurface() override { return surface; }
    void canvasChanged() override {}
    document::UndoForm& undoForm() override { return undoWindow; }
    QAction& undoAction() override { return undoAction_; }

    // The next of a few places on the canvas.
    QPointF next() {
        step = (step + 1) % 64;
        return QPointF(100.0 + step * 7 % 300, 300.0 + step * 13 % 300);
    }
    // One click there.
    void click() {
        const QPointF at = next();
        strokes.mouseDown(engine::LeftButton, surface, float(at.x()), float(at.y()));
        strokes.mouseUp(engine::LeftButton);
    }
};

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The first press of the run: nothing has loaded the font yet.
void BM_TextFirstPress(benchmark::State& st) {
    TextRig rig;
    for (auto _ : st) {
        rig.click();
        benchmark::DoNotOptimize(rig.surface.takeDirty());
    }
}

void textPress(const char* name, const char* tilt, bool vertical, const char* font) {
    const auto engineBody = [=](benchmark::State& st) {
        TextRig rig;
        rig.host.fields[Field::Combo4] = QString::fromUtf8(font);
        rig.host.fields[Field::Text19] = tilt;
        if (vertical)
            rig.host.ticked.insert(Field::Check3);
        rig.click(); // loads the font, as the first press of a run does
        for (auto _ : st) {
            rig.click();
            benchmark::DoNotOptimize(rig.surface.takeDirty());
        }
        rig.surface.endPainting();
    };
    // QPainter writing the same line (or column) in the same family and size,
    // turned about its top left, on the same canvas, and the same undo snapshot
    // after it.
    const auto qpainterBody = [=](benchmark::State& st) {
        TextRig rig;
        QFont face(QString::fromUtf8(font));
        face.setPointSizeF(20);
        const QString text = rig.host.fields.value(Field::Text17);
        const double degrees = QString::fromLatin1(tilt).toDouble();
        for (auto _ : st) {
            const QPointF at = rig.next();
            {
                QImage& canvas = const_cast<QImage&>(rig.surface.view());
                QPainter painter(&canvas);
                painter.setFont(face);
                painter.setPen(QColor(200, 0, 0));
                painter.translate(at);
                painter.rotate(-degrees);
                const QFontMetricsF metrics(face);
                if (!vertical) {
                    painter.drawText(QPointF(0, metrics.ascent()), text);
                } else { // one character a line
                    for (qsizetype i = 0; i < text.size(); ++i)
                        painter.drawText(QPointF(0, metrics.ascent() + i * metrics.lineSpacing()),
                                         QString(text[i]));
                }
            }
            rig.undo.UndoSnapshot();
        }
    };
    bench::sideBySide(std::string("text press ") + name, engineBody, {{"drawText", qpainterBody}});
}

// 10 000 presses after a warm-up: the growth of the resident set and the fonts
// still alive afterwards.
void BM_TextPressMemory(benchmark::State& st) {
    TextRig rig;
    for (int i = 0; i < 1000; ++i)
        rig.click();
    long growth = 0;
    for (auto _ : st) {
        const long before = residentKiB();
        for (int i = 0; i < 10000; ++i)
            rig.click();
        rig.surface.endPainting();
        growth = residentKiB() - before;
    }
    st.counters["rss_growth_KiB"] = double(growth);
    st.counters["live_fonts"] = engine::liveFontCount();
}

} // namespace

BENCHMARK(BM_TextFirstPress)->Iterations(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    textPress("tilted30", "30", false, "ＭＳ Ｐゴシック");
    textPress("tilted30 installed family", "30", false, "IPAPGothic");
    textPress("upright", "0", false, "ＭＳ Ｐゴシック");
    textPress("tilted30 vertical", "30", true, "ＭＳ Ｐゴシック");
    benchmark::RegisterBenchmark("BM_TextPressMemory", BM_TextPressMemory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    return runBenchmarksInQt<QApplication>(argc, argv, engine::installFallbackFontSubstitutions,
                                           &bench::sideBySideReporter());
}
