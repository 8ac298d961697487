// The main window's side of the tour: starting it, and what a page may do to the window
// (check marks, mode and draw commands, the bars, full screen).

#include "main_window.h"

#include "tour_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

void TForm1::settleLayout() {
    // Hidden bars give the workspace more room at the next layout pass; run it now, so
    // its resize (which starts the mode afresh) comes before what is staged next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The tour button or the "Tour starten" menu item.
void TForm1::TourButtonClick() {
    // Only its key reaches here while the tour runs (the bars and the menu are hidden);
    // starting it again would leave the staged page without its mode.
    if (tourRunning()) {
        return;
    }
    if (Form2 == nullptr || Form2->Pages.isEmpty()) {
        dialogs().showMessage(this, QStringLiteral("Error"), QStringLiteral("Tour data missing!"));
        return;
    }
    // The first page is staged once the full-screen size has arrived, so the resize that
    // comes with it does not wipe the page's figures.
    auto stageFirstPage = [this] {
        setBarsVisible(false);
        settleLayout();
        Form2->show();
        scene_.State = State::NoMode;
    };
    if (!ToolButton1->isChecked()) {
        switchFullScreen(stageFirstPage);
    } else {
        fullScreen_.whenSettled(stageFirstPage);
    }
}

void TForm1::setHoropterOption(HoropterOption option, bool on) {
    switch (option) {
    case HoropterOption::Trace:
        Horopter1->setChecked(on);
        break;
    case HoropterOption::Projection:
        Projektion1->setChecked(on);
        break;
    case HoropterOption::Disparity:
        Querdisparation1->setChecked(on);
        break;
    }
}

void TForm1::runModeCommand(StageMode mode) {
    switch (mode) {
    case StageMode::None:
        showNoMode();
        break;
    case StageMode::Horopter:
        HoropterModeClick();
        break;
    case StageMode::Fusion:
        FusionModeClick();
        break;
    case StageMode::Autostereo:
        AutostereoModeClick();
        break;
    case StageMode::Stereo:
        StereoModeClick();
        break;
    }
}

void TForm1::runDrawCommand(StageFigure figure) {
    switch (figure) {
    case StageFigure::TheoreticalHoropter:
        TheoretischerHoropter1Click();
        break;
    case StageFigure::EmpiricalHoropter:
        EmpirischerHoropter1Click();
        break;
    case StageFigure::FixationPoint:
        Fixationspunkt2Click();
        break;
    case StageFigure::PanumArea:
        PanumschesAreal1Click();
        break;
    }
}

void TForm1::setBarsVisible(bool visible) {
    // Hidden band first, then its bars; shown bars first, then the band.
    if (!visible) {
        ControlBar1.setVisible(false);
    }
    ControlBar1.setBarVisible(ToolBar1, visible);
    ControlBar1.setBarVisible(ToolBar2, visible);
    StatusBar1->setVisible(visible);
    if (visible) {
        ControlBar1.setVisible(true);
    }
}

void TForm1::toggleFullScreen() {
    ToolButton1Click();
}
