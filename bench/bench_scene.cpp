#include "scene/interaction/interaction.h"
#include "scene/modes/fusion_scene.h"
#include "scene/modes/horopter_scene.h"
#include "scene/modes/modes.h"
#include "scene/picture_eyes/draw_commands.h"
#include "scene/picture_eyes/eye_layout.h"
#include "scene/picture_eyes/retinal_projection.h"
#include "scene/scene.h"
#include "scene/stereo/autostereo_scene.h"
#include "scene/stereo/autostereogram.h"
#include "scene/stereo/stereogram.h"
#include "scene/turning_eyes/free_gaze.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// Arguments: the workspace's size in device pixels and the zoom in percent; the scene is
// laid out in the logical pixels that remain.
void prepareScene(Scene& scene, const benchmark::State& state) {
    UseEyePicture(scene, QStringLiteral(DUOCULA_EYE_PICTURE));
    const double zoom = static_cast<double>(state.range(2)) / 100.0;
    scene.setScale(zoom);
    scene.resizePicture(static_cast<int>(static_cast<double>(state.range(0)) / zoom),
                        static_cast<int>(static_cast<double>(state.range(1)) / zoom));
}

// Clear, lay out the eyes (reading the file), draw the projection lines, capture.
void BM_HoropterModeEntry(benchmark::State& state) {
    Scene scene;
    prepareScene(scene, state);
    scene.horopterOptions = {.trace = true, .projection = true, .disparityBar = true};
    for (auto _ : state) {
        EnterHoropterMode(scene);
        benchmark::DoNotOptimize(scene.background().constBits());
    }
}

// One pointer move while dragging with every option on: project, erase, draw.
void BM_HoropterDragStep(benchmark::State& state) {
    Scene scene;
    prepareScene(scene, state);
    scene.horopterOptions = {.trace = true, .projection = true, .disparityBar = true};
    EnterHoropterMode(scene);
    const int x = scene.width() / 2;
    int y = scene.height() / 3;
    int step = 1;
    ObjectImages images;
    for (auto _ : state) {
        // Back and forth over the crossing point, so red marks and trace dots occur too.
        y += step;
        if (y > scene.height() / 3 + 40 || y < scene.height() / 3 - 40) {
            step = -step;
        }
        images = ImagesOf(scene, TPointX(x + (y & 7), y), images);
        DrawHoropterScene(scene, TPointX(x + (y & 7), y, 5), images);
        benchmark::DoNotOptimize(scene.canvas().takeDamage());
    }
}

// One click of the fusion mode: a full restore, three masked pictures, two lines.
void BM_FusionClick(benchmark::State& state) {
    Scene scene;
    prepareScene(scene, state);
    EnterFusionMode(scene);
    int x = scene.width() / 2 - 100;
    ObjectImages images;
    for (auto _ : state) {
        x = x == scene.width() / 2 - 100 ? scene.width() / 2 + 100 : scene.width() / 2 - 100;
        images = ImagesOf(scene, TPointX(x, scene.height() / 2), images);
        DrawFusionScene(scene, TPointX(x, scene.height() / 2, 5), images);
        benchmark::DoNotOptimize(scene.canvas().takeDamage());
    }
}

void BM_AutostereoDragStep(benchmark::State& state) {
    Scene scene;
    prepareScene(scene, state);
    EnterAutostereoMode(scene);
    int y = scene.AutostereoLineY - 120;
    ObjectImages images;
    for (auto _ : state) {
        y = y == scene.AutostereoLineY - 120 ? y + 7 : scene.AutostereoLineY - 120;
        images = ImagesOf(scene, TPointX(scene.width() / 2 + 30, y), images);
        DrawAutostereoScene(scene, TPointX(scene.width() / 2 + 30, y, 5), images);
        benchmark::DoNotOptimize(scene.canvas().takeDamage());
    }
}

void BM_StereoModeEntry(benchmark::State& state) {
    Scene scene;
    prepareScene(scene, state);
    for (auto _ : state) {
        EnterStereoMode(scene);
        benchmark::DoNotOptimize(scene.background().constBits());
    }
}

void BM_StereoDragStep(benchmark::State& state) {
    Scene scene;
    prepareScene(scene, state);
    EnterStereoMode(scene);
    StereoPress(scene, 500);
    int x = 500;
    for (auto _ : state) {
        x = x == 500 ? 540 : 500;
        StereoDragStep(scene, x);
        benchmark::DoNotOptimize(scene.canvas().takeDamage());
    }
}

// The refill at the release of a 100-pixel drag (press and drag steps untimed).
void BM_StereoReleaseAfter100(benchmark::State& state) {
    Scene scene;
    prepareScene(scene, state);
    EnterStereoMode(scene);
    for (auto _ : state) {
        state.PauseTiming();
        StereoPress(scene, 500);
        StereoDragStep(scene, 600);
        state.ResumeTiming();
        StereoRelease(scene, 600);
        benchmark::DoNotOptimize(scene.canvas().takeDamage());
    }
}

// One arrow key in the horopter mode with every option on: the drag it stands for, a
// press where the point is, a move one pixel on and the release.
void BM_HoropterKeyStep(benchmark::State& state) {
    Scene scene;
    prepareScene(scene, state);
    scene.horopterOptions = {.trace = true, .projection = true, .disparityBar = true};
    Interaction interaction(scene);
    interaction.enterMode(Mode::Horopter);
    int step = 1;
    for (auto _ : state) {
        step = -step;
        benchmark::DoNotOptimize(interaction.moveByKeys(QPoint(step, step)));
    }
}

// One arrow key in the stereogram: the press puts the pair back, the patch moves a pixel
// on from where it stood, the release refills the strip.
void BM_StereoKeyStep(benchmark::State& state) {
    Scene scene;
    prepareScene(scene, state);
    Interaction interaction(scene);
    interaction.enterMode(Mode::Stereo);
    interaction.moveByKeys(QPoint(50, 0));
    int step = 1;
    for (auto _ : state) {
        step = -step;
        benchmark::DoNotOptimize(interaction.moveByKeys(QPoint(step, 0)));
    }
}

// A whole autostereogram of the square: depth map, dots and guides. Arguments: the picture's
// size and the eye separation, 63 mm at a projector's pitch of about 0.25 mm and at a 4K
// screen's 0.16 mm.
void BM_AutostereogramGeneration(benchmark::State& state) {
    AutostereogramSettings settings{.width = static_cast<int>(state.range(0)),
                                    .height = static_cast<int>(state.range(1)),
                                    .eyeSeparation = static_cast<int>(state.range(2))};
    for (auto _ : state) {
        ++settings.seed;
        const QImage picture = MakeAutostereogram(settings);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

// A draw command in the horopter mode: the scan, the overlay, the composite.
template <void (*Command)(Scene&)> void BM_DrawCommand(benchmark::State& state) {
    Scene scene;
    prepareScene(scene, state);
    EnterHoropterMode(scene);
    for (auto _ : state) {
        Command(scene);
        benchmark::DoNotOptimize(scene.canvas().takeDamage());
    }
}

// A free-gaze scene in the horopter mode with every option on, F 40 cm ahead.
void enterFreeGaze(Scene& scene, Interaction& interaction, const benchmark::State& state) {
    prepareScene(scene, state);
    scene.freeGaze().setEnabled(true);
    scene.horopterOptions = {.trace = true, .projection = true, .disparityBar = true};
    interaction.enterMode(Mode::Horopter);
}

// One pointer move of P in the free gaze: the eyes stand in Background, made once per F;
// a step projects through the model, erases and draws the lines of sight and the marks.
void BM_FreeGazeDragStep(benchmark::State& state) {
    Scene scene;
    Interaction interaction(scene);
    enterFreeGaze(scene, interaction, state);
    const FreeGazeLayout layout = *FreeGazeLayoutOf(scene);
    // Back and forth along the line of sight through F, over the horopter.
    const QPointF eyes = layout.mapping.toScreen(QPointF(0.0, 0.0));
    const QPointF f = layout.fixationPx;
    int step = 1;
    int i = 0;
    interaction.press(PointerButton::Left, QPoint(static_cast<int>(f.x()) + 20,
                                                  static_cast<int>((f.y() + eyes.y()) / 2.0)));
    for (auto _ : state) {
        i += step;
        if (i >= 80 || i <= -80) {
            step = -step;
        }
        const QPointF at = f + (f - eyes) * (i / 200.0) + QPointF(i & 7, 0.0);
        benchmark::DoNotOptimize(
            interaction.move(QPoint(static_cast<int>(at.x()), static_cast<int>(at.y()))));
    }
}

// One pointer move of F with all four figures shown: the eyes, the figures and P drawn
// afresh for the new F; with `curves` the curves of equal disparity too.
template <bool curves> void BM_FreeGazeFixationDragStep(benchmark::State& state) {
    Scene scene;
    Interaction interaction(scene);
    scene.freeGaze().setEqualDisparityCurves(curves);
    enterFreeGaze(scene, interaction, state);
    for (const FigureDrawing draw :
         {&DrawPanumArea, &DrawTheoreticalHoropter, &DrawEmpiricalHoropter, &DrawFixationPoint}) {
        interaction.drawFigure(draw);
    }
    const QPoint f = FreeGazeLayoutOf(scene)->fixationPx.toPoint();
    interaction.press(PointerButton::Left, f + QPoint(-40, 60));
    interaction.release(PointerButton::Left, f + QPoint(-40, 60));
    interaction.press(PointerButton::Left, f);
    int dx = 0;
    for (auto _ : state) {
        dx = dx == 0 ? 6 : 0;
        benchmark::DoNotOptimize(interaction.move(f + QPoint(dx, dx / 2)));
    }
}

// Every case runs on a lecture-hall projector's workspace and on a 4K screen's, there also
// at 200 %.
void workspaceSizes(benchmark::internal::Benchmark* b) {
    b->Args({1280, 720, 100})->Args({3840, 2160, 100})->Args({3840, 2160, 200});
}

} // namespace

BENCHMARK(BM_FusionClick)->Apply(workspaceSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutostereoDragStep)->Apply(workspaceSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StereoModeEntry)->Apply(workspaceSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StereoDragStep)->Apply(workspaceSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StereoReleaseAfter100)->Apply(workspaceSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_DrawCommand, DrawTheoreticalHoropter)
    ->Apply(workspaceSizes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_DrawCommand, DrawEmpiricalHoropter)
    ->Apply(workspaceSizes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_DrawCommand, DrawFixationPoint)
    ->Apply(workspaceSizes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_DrawCommand, DrawPanumArea)
    ->Apply(workspaceSizes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoropterModeEntry)->Apply(workspaceSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoropterDragStep)->Apply(workspaceSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoropterKeyStep)->Apply(workspaceSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StereoKeyStep)->Apply(workspaceSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreeGazeDragStep)->Apply(workspaceSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FreeGazeFixationDragStep, false)
    ->Apply(workspaceSizes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FreeGazeFixationDragStep, true)
    ->Apply(workspaceSizes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutostereogramGeneration)
    ->Args({1280, 720, 252})
    ->Args({3840, 2160, 394})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The free gaze writes its scale bar and F's letter, which needs the fonts of a GUI
    // application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
