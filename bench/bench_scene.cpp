#include "scene/eye_layout.h"
#include "scene/scene.h"

#include <benchmark/benchmark.h>

namespace {

void prepareScene(Scene& scene, const benchmark::State& state) {
    scene.EyePictureFile = QStringLiteral(DUOCULA_EYE_PICTURE);
    scene.LeftLensOffset = QPoint(60, 20);
    scene.LeftFoveaOffset = QPoint(41, 96);
    scene.RightLensOffset = QPoint(208, 20);
    scene.RightFoveaOffset = QPoint(226, 96);
    scene.resizePicture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

// What every mode entry does: clear, lay out the eyes (reading the file), capture.
void BM_ModeEntry(benchmark::State& state) {
    Scene scene;
    prepareScene(scene, state);
    for (auto _ : state) {
        scene.clearWorkspace();
        scene.canvas().SetBrushColor(NamedColor::Black);
        LayoutEyes(scene);
        scene.captureBackground();
        benchmark::DoNotOptimize(scene.Background.constBits());
    }
}

// The erase step of every pointer move: a marker-sized area back from Background.
void BM_RestoreDirtyRect(benchmark::State& state) {
    Scene scene;
    prepareScene(scene, state);
    scene.clearWorkspace();
    scene.captureBackground();
    const TRect dirty{scene.W() / 2 - 160, scene.H() / 2 - 200, scene.W() / 2 + 160, scene.H() - 10};
    for (auto _ : state) {
        scene.restoreArea(dirty);
        benchmark::DoNotOptimize(scene.canvas().takeDamage());
    }
}

} // namespace

BENCHMARK(BM_ModeEntry)->Args({1280, 720})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreDirtyRect)->Args({1280, 720})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
