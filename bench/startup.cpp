// Start-up: creating every window as the main block does, until the password
// window is shown. Target: well under 300 ms.
#include "gui/app/forms.h"
#include "core/platform/programfolder.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_StartUp(benchmark::State& state)
{
    QTemporaryDir folder;
    SetProgramFolderForTests(folder.path());
    for (auto _ : state) {
        CreateForms();
        ShowMainForm();
        QCoreApplication::processEvents();
        state.PauseTiming();
        DestroyForms();
        state.ResumeTiming();
    }
    SetProgramFolderForTests(QString());
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
