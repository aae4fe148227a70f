// Cost of one text-brush press (with its release) for a tilted 22-character line,
// and the process memory across 10 000 presses, which shows any font left behind.
#include "FieldHost.h"
#include "QtBenchmarkMain.h"
#include "engine/FontLayer.h"
#include "engine/FontNames.h"
#include "engine/StrokeCycle.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <fstream>
#include <unistd.h>

namespace {

using engine::Field;

class ZeroRandom final : public engine::RandomSource {
  public:
    float next() override { return 0; }
};

struct TextRig {
    engine::DrawState state;
    FieldHost host;
    ZeroRandom random;
    engine::StrokeCycle strokes{state, random, host};
    engine::DrawingSurface surface{15.0};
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
        surface.setPixelSize(QSize(667, 667));
        surface.setScaleMode(engine::DrawingSurface::ScaleMode::Pixels);
        state.BrushType = engine::BrushKind::Text;
    }
    // One click at the next of a few places on the canvas.
    void click() {
        step = (step + 1) % 64;
        const float x = 100.0f + float(step * 7 % 300);
        const float y = 300.0f + float(step * 13 % 300);
        strokes.mouseDown(engine::LeftButton, surface, x, y);
        strokes.mouseUp(engine::LeftButton);
    }
};

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_TextPress(benchmark::State& st, const char* tilt, bool vertical, const char* font) {
    TextRig rig;
    rig.host.fields[Field::Combo4] = QString::fromUtf8(font);
    rig.host.fields[Field::Text19] = tilt;
    if (vertical)
        rig.host.ticked.insert(Field::Check3);
    rig.click(); // first use loads the font
    for (auto _ : st) {
        rig.click();
        benchmark::DoNotOptimize(rig.surface.takeDirty());
    }
    rig.surface.endPainting();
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

BENCHMARK_CAPTURE(BM_TextPress, tilted30, "30", false, "ＭＳ Ｐゴシック");
BENCHMARK_CAPTURE(BM_TextPress, tilted30_installed_family, "30", false, "IPAPGothic");
BENCHMARK_CAPTURE(BM_TextPress, upright, "0", false, "ＭＳ Ｐゴシック");
BENCHMARK_CAPTURE(BM_TextPress, tilted30_vertical, "30", true, "ＭＳ Ｐゴシック");
BENCHMARK(BM_TextPressMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runBenchmarksInQt<QGuiApplication>(argc, argv, engine::installFallbackFontSubstitutions);
}
