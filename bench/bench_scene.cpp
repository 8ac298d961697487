#include "scene/eye_layout.h"
#include "scene/horopter_scene.h"
#include "scene/modes.h"
#include "scene/retinal_projection.h"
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

// Clear, lay out the eyes (reading the file), draw the projection lines, capture.
void BM_HoropterModeEntry(benchmark::State& state) {
    Scene scene;
    prepareScene(scene, state);
    scene.Options = {.Horopter1 = true, .Projektion1 = true, .Querdisparation1 = true};
    for (auto _ : state) {
        EnterHoropterMode(scene);
        benchmark::DoNotOptimize(scene.Background.constBits());
    }
}

// One pointer move while dragging with every option on: project, erase, draw.
void BM_HoropterDragStep(benchmark::State& state) {
    Scene scene;
    prepareScene(scene, state);
    scene.Options = {.Horopter1 = true, .Projektion1 = true, .Querdisparation1 = true};
    EnterHoropterMode(scene);
    const int x = scene.W() / 2;
    int y = scene.H() / 3;
    int step = 1;
    for (auto _ : state) {
        // Back and forth over the crossing point, so red marks and trace dots occur too.
        y += step;
        if (y > scene.H() / 3 + 40 || y < scene.H() / 3 - 40) {
            step = -step;
        }
        ProjectToRetinas(scene, TPointX(x + (y & 7), y));
        DrawHoropterScene(scene, TPointX(x + (y & 7), y, 5));
        benchmark::DoNotOptimize(scene.canvas().takeDamage());
    }
}

} // namespace

BENCHMARK(BM_HoropterModeEntry)->Args({1280, 720})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoropterDragStep)->Args({1280, 720})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
