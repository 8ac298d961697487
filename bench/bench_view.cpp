#include "scene/modes/horopter_scene.h"
#include "scene/picture_eyes/retinal_projection.h"
#include "support/main_window_insides.h"
#include "ui/main_window.h"
#include "ui/workspace_view.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

namespace {

// The view's share of a drag step: repainting the damage the step left, synchronously.
void BM_ViewRepaintOfADragStep(benchmark::State& state) {
    MainWindow mainWindow;
    mainWindow.show();
    inside(mainWindow)
        .workspaceView()
        ->setFixedSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    QApplication::processEvents();
    mainWindow.findChild<QAction*>(QStringLiteral("projectionAction"))->setChecked(true);
    enterHoropterMode(mainWindow);
    Scene& scene = inside(mainWindow).scene();
    QApplication::processEvents();
    int y = scene.height() / 3;
    ObjectImages images;
    for (auto _ : state) {
        state.PauseTiming();
        y = y == scene.height() / 3 ? y + 9 : scene.height() / 3;
        images = ImagesOf(scene, TPointX(scene.width() / 2, y), images);
        DrawHoropterScene(scene, TPointX(scene.width() / 2, y, 5), images);
        const QRect damage = scene.canvas().takeDamage();
        state.ResumeTiming();
        inside(mainWindow).workspaceView()->repaint(damage);
    }
}

// A whole horopter drag step as the user sees it: the main window's handler, then the
// event loop's pass that paints the workspace (and the panel), with the measurement panel
// hidden (0) or shown (1). The panel must not slow the drag noticeably.
void BM_HoropterDragStepWithPanel(benchmark::State& state) {
    MainWindow mainWindow;
    mainWindow.show();
    QApplication::processEvents();
    mainWindow.findChild<QAction*>(QStringLiteral("projectionAction"))->setChecked(true);
    mainWindow.findChild<QAction*>(QStringLiteral("disparityBarAction"))->setChecked(true);
    if (state.range(0) == 1) {
        mainWindow.findChild<QAction*>(QStringLiteral("measurementsAction"))->trigger();
        QApplication::processEvents();
    }
    enterHoropterMode(mainWindow);
    Scene& scene = inside(mainWindow).scene();
    mainWindow.pointerPressed(Qt::LeftButton, scene.width() / 2, scene.height() / 3);
    int y = scene.height() / 3;
    for (auto _ : state) {
        y = y == scene.height() / 3 ? y + 9 : scene.height() / 3;
        mainWindow.pointerMoved(scene.width() / 2 - 20, y);
        QApplication::processEvents();
    }
    mainWindow.pointerReleased(Qt::LeftButton, scene.width() / 2 - 20, y);
    // Leave the settings as they were for the next run.
    if (state.range(0) == 1) {
        mainWindow.findChild<QAction*>(QStringLiteral("measurementsAction"))->trigger();
    }
}

// A random-dot drag step as the user sees it, in the plain view (0) and the anaglyph (1),
// whose repaint composes the superimposed half-images of the damaged rows.
void BM_StereoDragStepShown(benchmark::State& state) {
    MainWindow mainWindow;
    mainWindow.show();
    inside(mainWindow)
        .workspaceView()
        ->setFixedSize(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    QApplication::processEvents();
    const bool anaglyph = state.range(0) == 1;
    if (anaglyph) {
        mainWindow.findChild<QAction*>(QStringLiteral("anaglyphAction"))->trigger();
    }
    enterStereoMode(mainWindow);
    QApplication::processEvents();
    mainWindow.pointerPressed(Qt::LeftButton, 500, 300);
    int x = 500;
    for (auto _ : state) {
        x = x == 500 ? 540 : 500;
        mainWindow.pointerMoved(x, 300);
        QApplication::processEvents();
    }
    mainWindow.pointerReleased(Qt::LeftButton, x, 300);
    if (anaglyph) {
        mainWindow.findChild<QAction*>(QStringLiteral("anaglyphAction"))->trigger();
    }
}

} // namespace

BENCHMARK(BM_StereoDragStepShown)
    ->Args({0, 1280, 720})
    ->Args({1, 1280, 720})
    ->Args({0, 3840, 2160})
    ->Args({1, 3840, 2160})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_HoropterDragStepWithPanel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_ViewRepaintOfADragStep)
    ->Args({1280, 720})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The user's own settings (a panel left open) must not change what is measured.
    QStandardPaths::setTestModeEnabled(true);
    QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
