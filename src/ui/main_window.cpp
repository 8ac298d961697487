#include "main_window.h"

#include "about_window.h"
#include "canvas/picture_file.h"
#include "dialogs.h"
#include "duocula_application.h"
#include "picture_viewer.h"
#include "tour_window.h"
#include "scene/autostereo_scene.h"
#include "scene/draw_commands.h"
#include "scene/fusion_scene.h"
#include "scene/horopter_scene.h"
#include "scene/labels.h"
#include "scene/modes.h"
#include "scene/retinal_projection.h"
#include "scene/stereogram.h"
#include "workspace_view.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>
#include <QToolButton>

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QMoveEvent>

namespace {
constexpr QSize kStartOuterSize(671, 540);
// How long a switch of full screen waits for the window system to apply the new size.
constexpr int kGeometrySettleMs = 1500;
const char* const kTag = "Tag";
} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Duocula"));
    setFont(classicDialogFont());
    QIcon icon;
    for (int side : {16, 32, 48, 256}) {
        icon.addFile(QStringLiteral(":/icons/duocula-%1.png").arg(side), QSize(side, side));
    }
    setWindowIcon(icon);

    buildMenus();
    buildToolBars();
    buildClientArea();
    FormCreate();

    connectCommands();

    resize(kStartOuterSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(kStartOuterSize.width() / 2, kStartOuterSize.height() / 2));
    }
}

TForm1::~TForm1() {
    FormDestroy();
}

void TForm1::connectCommands() {
    connect(Image1, &WorkspaceView::pressed, this, &TForm1::Image1MouseDown);
    connect(Image1, &WorkspaceView::moved, this, &TForm1::Image1MouseMove);
    connect(Image1, &WorkspaceView::released, this, &TForm1::Image1MouseUp);
    connect(Image1, &WorkspaceView::resized, this, &TForm1::FormResize);

    connect(TourButton, &QToolButton::clicked, this, &TForm1::TourButtonClick);
    connect(Tour1, &QAction::triggered, this, &TForm1::TourButtonClick);
    connect(ToolButton1, &QToolButton::clicked, this, &TForm1::ToolButton1Click);
    connect(FreezeButton, &QToolButton::clicked, this, &TForm1::FreezeButtonClick);
    connect(ImageButton, &QToolButton::clicked, this, &TForm1::ImageButtonClick);
    connect(Laden1, &QAction::triggered, this, &TForm1::Laden1Click);
    connect(ToolButton5, &QToolButton::clicked, this, &TForm1::ToolButton5Click);
    connect(Speichern1, &QAction::triggered, this, &TForm1::Speichern1Click);
    connect(ToolButton6, &QToolButton::clicked, this, &TForm1::ToolButton6Click);
    connect(Toolbar11, &QAction::triggered, this, &TForm1::Toolbar11Click);
    connect(Dateimen1, &QAction::triggered, this, &TForm1::Dateimen1Click);
    connect(Programmbeenden1, &QAction::triggered, this, &TForm1::Programmbeenden1Click);
    connect(ber1, &QAction::triggered, this, &TForm1::ber1Click);
    ToolBar1->installEventFilter(this);

    connect(HoropterMode, &QToolButton::clicked, this, &TForm1::HoropterModeClick);
    connect(Horopter2, &QAction::triggered, this, &TForm1::HoropterModeClick);
    connect(FusionMode, &QToolButton::clicked, this, &TForm1::FusionModeClick);
    connect(Fusion1, &QAction::triggered, this, &TForm1::FusionModeClick);
    connect(AutostereoMode, &QToolButton::clicked, this, &TForm1::AutostereoModeClick);
    connect(Autostereogramm1, &QAction::triggered, this, &TForm1::AutostereoModeClick);
    connect(StereoMode, &QToolButton::clicked, this, &TForm1::StereoModeClick);
    connect(Stereogramm1, &QAction::triggered, this, &TForm1::StereoModeClick);

    // The same four figures from the "Zeichnen" menu and the drawing drop-down.
    for (auto [item, handler] : {std::pair{TheortischerHoropter1, &TForm1::TheoretischerHoropter1Click},
                                 std::pair{TheoretischerHoropter1, &TForm1::TheoretischerHoropter1Click},
                                 std::pair{EmpirischerHoropter2, &TForm1::EmpirischerHoropter1Click},
                                 std::pair{EmpirischerHoropter1, &TForm1::EmpirischerHoropter1Click},
                                 std::pair{PanumschesAreal2, &TForm1::PanumschesAreal1Click},
                                 std::pair{PanumschesAreal1, &TForm1::PanumschesAreal1Click},
                                 std::pair{Fixationspunkt3, &TForm1::Fixationspunkt2Click},
                                 std::pair{Fixationspunkt2, &TForm1::Fixationspunkt2Click},
                                 std::pair{Abbildungsebene1, &TForm1::Abbildungsebene1Click},
                                 std::pair{EHoropter1, &TForm1::EHoropter1Click},
                                 std::pair{Fixationspunkt1, &TForm1::Fixationspunkt1Click},
                                 std::pair{Linse1, &TForm1::Linse1Click},
                                 std::pair{Panum1, &TForm1::Panum1Click},
                                 std::pair{Retinaprojektion1, &TForm1::Retinaprojektion1Click},
                                 std::pair{THoropter1, &TForm1::THoropter1Click}}) {
        connect(item, &QAction::triggered, this, handler);
    }

    // The check marks are the options: whoever flips one, the menu or the tour, the scene
    // reads the new value at its next drawing. Nothing is redrawn here.
    connect(Horopter1, &QAction::toggled, this, [this](bool on) { scene_.Options.Horopter1 = on; });
    connect(Projektion1, &QAction::toggled, this,
            [this](bool on) { scene_.Options.Projektion1 = on; });
    connect(Querdisparation1, &QAction::toggled, this,
            [this](bool on) { scene_.Options.Querdisparation1 = on; });
}

QString TForm1::statusPanelText(int panel) const {
    return statusPanels_[panel]->text();
}

void TForm1::setStatusPanelText(int panel, const QString& text) {
    statusPanels_[panel]->setText(text);
}

Dialogs& TForm1::dialogs() {
    if (dialogs_ == nullptr) {
        if (auto* app = qobject_cast<DuoculaApplication*>(QCoreApplication::instance())) {
            return app->dialogs();
        }
        return ownDialogs_;
    }
    return *dialogs_;
}

void TForm1::FormCreate() {
    ImageButton->setProperty(kTag, 0);
    scene_.State = State::NoMode;
    scene_.Background = QImage();
    scene_.EyePictureFile = QStringLiteral("augen.bmp");
    scene_.LeftLensOffset = QPoint(60, 20);
    scene_.LeftFoveaOffset = QPoint(41, 96);
    scene_.RightLensOffset = QPoint(208, 20);
    scene_.RightFoveaOffset = QPoint(226, 96);
}

void TForm1::FormResize() {
    const RepaintGuard repaint(*this);
    // The workspace picture always has the size of its control.
    scene_.resizePicture(Image1->width(), Image1->height());
    scene_.clearWorkspace();
    // A resize starts the mode afresh; in a drag state the workspace only stays white.
    switch (scene_.State) {
    case State::HoropterReady:
        HoropterModeClick();
        break;
    case State::FusionReady:
        FusionModeClick();
        break;
    case State::AutostereoReady:
        AutostereoModeClick();
        break;
    case State::StereoReady:
        StereoModeClick();
        break;
    default:
        break;
    }
}

void TForm1::HoropterModeClick() {
    const RepaintGuard repaint(*this);
    EnterHoropterMode(scene_);
    setStatusPanelText(1, QStringLiteral("Modus: Horopter"));
}

void TForm1::FusionModeClick() {
    const RepaintGuard repaint(*this);
    EnterFusionMode(scene_);
    setStatusPanelText(1, QStringLiteral("Modus: Fusion"));
}

void TForm1::AutostereoModeClick() {
    const RepaintGuard repaint(*this);
    EnterAutostereoMode(scene_);
    setStatusPanelText(1, QStringLiteral("Modus: Autostereogramm"));
}

void TForm1::StereoModeClick() {
    const RepaintGuard repaint(*this);
    EnterStereoMode(scene_);
    // The new pattern shows at once, before anything else runs.
    Image1->repaint(scene_.canvas().takeDamage());
    setStatusPanelText(1, QStringLiteral("Modus: Stereogramm"));
}

void TForm1::settleGeometry(QSize expected) {
    // The window system answers a change of size later, with a resize event that clears
    // the workspace and enters the mode again. Waiting for it here keeps whatever the
    // caller draws next (the tour stages its pages right after a switch) from being wiped.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kGeometrySettleMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        if (size() == expected && Image1->size() == scene_.picture().size()) {
            break;
        }
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm1::settleLayout() {
    // Hidden bars give the workspace more room at the next layout pass; run it now, so
    // its resize (which starts the mode afresh) comes before what is staged next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm1::TourButtonClick() {
    if (Form2 == nullptr || Form2->Pages.isEmpty()) {
        dialogs().showMessage(this, QStringLiteral("Error"), QStringLiteral("Tour data missing!"));
        return;
    }
    if (!ToolButton1->isChecked()) {
        ToolButton1Click();
    }
    ToolBar1->hide();
    ToolBar2->hide();
    StatusBar1->hide();
    settleLayout();
    Form2->show();
    scene_.State = State::NoMode;
}

void TForm1::showNoMode() {
    const RepaintGuard repaint(*this);
    scene_.clearWorkspace();
    scene_.State = State::NoMode;
    setStatusPanelText(1, QStringLiteral("Modus: Keiner"));
}

void TForm1::ToolButton1Click() {
    update();
    if (FullScreen == 0) {
        NormalTop = y();
        NormalLeft = x();
        NormalWidth = frameGeometry().width();
        NormalHeight = frameGeometry().height();
        normalClientSize_ = size();
        QScreen* primary = QGuiApplication::primaryScreen();
        if (windowHandle() != nullptr && primary != nullptr) {
            windowHandle()->setScreen(primary);
        }
        menuBar()->hide();
        showFullScreen();
        FullScreen = 1;
        if (primary != nullptr) {
            settleGeometry(primary->geometry().size());
        }
    } else {
        showNormal();
        menuBar()->show();
        move(NormalLeft, NormalTop);
        resize(normalClientSize_);
        FullScreen = 0;
        settleGeometry(normalClientSize_);
        // Some window managers put the frame back where it was themselves; make sure.
        if (pos() != QPoint(NormalLeft, NormalTop)) {
            move(NormalLeft, NormalTop);
        }
    }
    ToolButton1->setChecked(FullScreen == 1);
}

void TForm1::FreezeButtonClick() {
    scene_.freeze();
}

int TForm1::imageButtonTag() const {
    return ImageButton->property(kTag).toInt();
}

void TForm1::showView(bool viewer) {
    Image1->setVisible(!viewer);
    Image2->setVisible(viewer);
    ImageButton->setProperty(kTag, viewer ? 1 : 0);
    setStatusPanelText(0, viewer ? QStringLiteral("Anzeige: Bildbetrachter")
                                 : QStringLiteral("Anzeige: Arbeitsfläche"));
}

void TForm1::ImageButtonClick() {
    showView(imageButtonTag() != 1);
}

void TForm1::Laden1Click() {
    const QString fileName = dialogs().askPictureToOpen(this);
    if (fileName.isEmpty()) {
        return;
    }
    // A picture that cannot be read throws here, before anything has changed.
    Image2->setPicture(loadPicture(fileName));
    showView(true);
}

void TForm1::ToolButton5Click() {
    Laden1Click();
}

void TForm1::Speichern1Click() {
    const QString fileName = dialogs().askFileToSave(this);
    if (fileName.isEmpty()) {
        return;
    }
    saveBitmapFile(scene_.picture(), fileName);
}

void TForm1::ToolButton6Click() {
    Speichern1Click();
}

void TForm1::Toolbar11Click() {
    ToolBar1->show();
}

void TForm1::Dateimen1Click() {
    ToolBar2->show();
}

void TForm1::ToolBar1Exit() {
    Toolbar11->setChecked(false);
}

void TForm1::Programmbeenden1Click() {
    close();
}

void TForm1::ber1Click() {
    if (Form3 != nullptr) {
        Form3->exec();
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ToolBar1 && event->type() == QEvent::FocusOut) {
        ToolBar1Exit();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::TheoretischerHoropter1Click() {
    const RepaintGuard repaint(*this);
    DrawTheoreticalHoropter(scene_);
}

void TForm1::EmpirischerHoropter1Click() {
    const RepaintGuard repaint(*this);
    DrawEmpiricalHoropter(scene_);
}

void TForm1::Fixationspunkt2Click() {
    const RepaintGuard repaint(*this);
    DrawFixationPoint(scene_);
}

void TForm1::PanumschesAreal1Click() {
    const RepaintGuard repaint(*this);
    DrawPanumArea(scene_);
}

void TForm1::writeLabel(const QString& text) {
    const RepaintGuard repaint(*this);
    DrawLabel(scene_, text);
}

void TForm1::Abbildungsebene1Click() {
    writeLabel(QStringLiteral("Abbildungsebene"));
}

void TForm1::EHoropter1Click() {
    writeLabel(QStringLiteral("empirischer Horopter"));
}

void TForm1::Fixationspunkt1Click() {
    writeLabel(QStringLiteral("Fixationspunkt"));
}

void TForm1::Linse1Click() {
    writeLabel(QStringLiteral("Linse"));
}

void TForm1::Panum1Click() {
    writeLabel(QStringLiteral("Panumsches Areal"));
}

void TForm1::Retinaprojektion1Click() {
    writeLabel(QStringLiteral("Retinaprojektion"));
}

void TForm1::THoropter1Click() {
    const RepaintGuard repaint(*this);
    DrawLabel(scene_, QStringLiteral("theoretischer Horopter"));
    DrawLabelSecondLine(scene_, QStringLiteral("(Vieth-Müller-Kreis)"));
}

void TForm1::Horopter1Click() {
    Horopter1->toggle();
}

void TForm1::Projektion1Click() {
    Projektion1->toggle();
}

void TForm1::Querdisparation1Click() {
    Querdisparation1->toggle();
}

void TForm1::FormDestroy() {
    scene_.Background = QImage();
    scene_.State = State::NoMode;
}

void TForm1::Image1MouseDown(Qt::MouseButton button, int x, int y) {
    const RepaintGuard repaint(*this);
    if (button == Qt::RightButton) {
        scene_.RightDownPos = QPoint(x, y);
        return;
    }
    if (button != Qt::LeftButton) {
        return;
    }
    ProjectToRetinas(scene_, TPointX(x, y));
    switch (scene_.State) {
    case State::HoropterReady:
        DrawHoropterScene(scene_, TPointX(x, y, 5));
        scene_.State = State::HoropterDragging;
        break;
    case State::FusionReady:
        DrawFusionScene(scene_, TPointX(x, y, 5));
        break;
    case State::AutostereoReady:
        DrawAutostereoScene(scene_, TPointX(x, y, 5));
        scene_.State = State::AutostereoDragging;
        break;
    case State::StereoReady:
        StereoPress(scene_, x);
        break;
    default:
        // In a drag state a press that arrives without its release only projects.
        break;
    }
}

void TForm1::Image1MouseMove(int x, int y) {
    const RepaintGuard repaint(*this);
    // Dispatched by the state alone: should a release get lost, the drag goes on until
    // the next left release over the workspace.
    switch (scene_.State) {
    case State::HoropterDragging:
        ProjectToRetinas(scene_, TPointX(x, y));
        DrawHoropterScene(scene_, TPointX(x, y, 5));
        break;
    case State::AutostereoDragging:
        ProjectToRetinas(scene_, TPointX(x, y));
        DrawAutostereoScene(scene_, TPointX(x, y, 5));
        break;
    case State::StereoDragging:
        StereoDragStep(scene_, x);
        break;
    default:
        break;
    }
}

void TForm1::Image1MouseUp(Qt::MouseButton button, int x, int y) {
    const RepaintGuard repaint(*this);
    if (button == Qt::LeftButton) {
        // The last drawing stays on the workspace.
        if (scene_.State == State::HoropterDragging) {
            scene_.State = State::HoropterReady;
        } else if (scene_.State == State::AutostereoDragging) {
            scene_.State = State::AutostereoReady;
        } else if (scene_.State == State::StereoDragging) {
            scene_.State = State::StereoReady;
            StereoRelease(scene_, x);
        }
        return;
    }
    if (button == Qt::RightButton) {
        // Both positions are recorded before any command of the menu can run.
        scene_.LabelPos = QPoint(x, y);
        PopupMenu1->popup(Image1->mapToGlobal(QPoint(x, y)));
    }
}

void TForm1::showDamage() {
    const QRect damage = scene_.canvas().takeDamage();
    if (!damage.isEmpty()) {
        Image1->update(damage);
    }
}

void TForm1::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (outerSizePending_) {
        fitOuterSize();
    }
}

void TForm1::fitOuterSize() {
    const QSize frame = frameGeometry().size() - geometry().size();
    if ((frame.width() <= 0 && frame.height() <= 0) || isMaximized() || isFullScreen()) {
        return;
    }
    outerSizePending_ = false;
    resize(kStartOuterSize - frame);
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(kStartOuterSize.width() / 2, kStartOuterSize.height() / 2));
    }
}
