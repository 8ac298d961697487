#include "scene/horopter_scene.h"
#include "scene/retinal_projection.h"
#include "ui/main_window.h"
#include "ui/workspace_view.h"

#include <QApplication>
#include <QDir>

#include <benchmark/benchmark.h>

namespace {

// The view's share of a drag step: repainting the damage the step left, synchronously.
void BM_ViewRepaintOfADragStep(benchmark::State& state) {
    TForm1 form;
    form.show();
    form.Image1->setFixedSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    QApplication::processEvents();
    form.Projektion1->setChecked(true);
    form.HoropterModeClick();
    Scene& scene = form.scene();
    QApplication::processEvents();
    int y = scene.H() / 3;
    for (auto _ : state) {
        state.PauseTiming();
        y = y == scene.H() / 3 ? y + 9 : scene.H() / 3;
        ProjectToRetinas(scene, TPointX(scene.W() / 2, y));
        DrawHoropterScene(scene, TPointX(scene.W() / 2, y, 5));
        const QRect damage = scene.canvas().takeDamage();
        state.ResumeTiming();
        form.Image1->repaint(damage);
    }
}

} // namespace

BENCHMARK(BM_ViewRepaintOfADragStep)
    ->Args({1280, 720})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
