// The panels' slow paths: start-up with a printer of very many fonts, and the
// star step list for the largest N. Budgets: start-up with 20000 families under
// 300 ms, the step list under 100 ms.
#include "QtBenchmarkMain.h"
#include "brushpanel/ListChoiceBox.h"
#include "brushpanel/StarStepList.h"
#include "engine/DrawState.h"
#include "platform/PrinterFonts.h"
#include "shell/MainMDI.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {

// A default printer with `count` font families.
class ManyFonts : public platform::PrinterFonts {
  public:
    explicit ManyFonts(int count) {
        for (int i = 0; i < count; ++i)
            m_names.append(QStringLiteral("Family %1").arg(i));
    }
    std::optional<int> fontCount() override { return int(m_names.size()); }
    std::optional<QString> fontName(int index) override { return m_names.value(index); }

  private:
    QStringList m_names;
};

void BM_StartupWithManyFonts(benchmark::State& state) {
    ManyFonts printer(int(state.range(0)));
    shell::Seams seams;
    seams.printerFonts = &printer;
    for (auto _ : state) {
        shell::MainMDI window(seams);
        benchmark::DoNotOptimize(&window);
    }
}

void BM_StarStepsLargestN(benchmark::State& state) {
    engine::DrawState drawing;
    QLineEdit corners(QStringLiteral("32767"));
    brushpanel::ListChoiceBox steps(2);
    brushpanel::StarStepList list(&corners, &steps, drawing);
    for (auto _ : state) {
        list.refill();
        benchmark::DoNotOptimize(steps.count());
    }
}

} // namespace

BENCHMARK(BM_StartupWithManyFonts)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StarStepsLargestN)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runBenchmarksInQt<QApplication>(argc, argv);
}
