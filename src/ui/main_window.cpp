#include "main_window.h"

#include "about_window.h"
#include "canvas/picture_file.h"
#include "dialogs.h"
#include "duocula_application.h"
#include "measurement_panel.h"
#include "picture_viewer.h"
#include "scene/anaglyph.h"
#include "scene/draw_commands.h"
#include "scene/eye_layout.h"
#include "scene/labels.h"
#include "workspace_view.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {
const char* const kTag = "Tag";

PointerButton pointerButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return PointerButton::Left;
    case Qt::RightButton:
        return PointerButton::Right;
    default:
        return PointerButton::Other;
    }
}
} // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), fullScreen_(*this, [this] { return Image1->showsScene(); }) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Duocula"));
    setFont(dialogFont());
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/duocula-%1.png").arg(side), QSize(side, side));
    }
    setWindowIcon(icon);

    buildMenus();
    buildToolBars();
    buildClientArea();
    FormCreate();

    connectCommands();
    buildKeys();
    buildMeasurements();
    buildZoom();
    buildStereoAids();
    buildLanguageMenu();
    fullScreen_.placeAtStart();
}

TForm1::~TForm1() {
    FormDestroy();
    // QWidget's destructor hides the panel, which unchecks its action; by then this is no
    // longer a TForm1, so nothing may call back into it.
    Messwerte1->disconnect(this);
    Messwerte->disconnect(this);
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
    for (auto [item, handler] :
         {std::pair{TheortischerHoropter1, &TForm1::TheoretischerHoropter1Click},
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
          std::pair{Linse1, &TForm1::Linse1Click}, std::pair{Panum1, &TForm1::Panum1Click},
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
    UseEyePicture(scene_, QString::fromLatin1(kStandardEyePictureFile));
}

void TForm1::FormResize() {
    // The workspace picture always covers its control, at the zoom chosen.
    const RepaintGuard repaint(*this);
    Image1->setZoom(effectiveZoom());
    scene_.setScale(Image1->scale());
    apply(interaction_.resize(Image1->logicalSize()));
}

void TForm1::HoropterModeClick() {
    const RepaintGuard repaint(*this);
    apply(interaction_.enterMode(Mode::Horopter));
}

void TForm1::FusionModeClick() {
    const RepaintGuard repaint(*this);
    apply(interaction_.enterMode(Mode::Fusion));
}

void TForm1::AutostereoModeClick() {
    const RepaintGuard repaint(*this);
    apply(interaction_.enterMode(Mode::Autostereo));
}

void TForm1::StereoModeClick() {
    const RepaintGuard repaint(*this);
    apply(interaction_.enterMode(Mode::Stereo));
}

void TForm1::apply(const InteractionResponse& response) {
    if (!response.damage.isEmpty()) {
        if (response.paintNow) {
            Image1->repaintPictureArea(response.damage);
        } else {
            Image1->updatePictureArea(response.damage);
        }
    }
    if (response.modeText) {
        setStatusPanelText(1, *response.modeText);
    }
    updateMeasurements();
    if (response.captionMenuAt) {
        PopupMenu1->popup(Image1->mapToGlobal(Image1->toWidget(*response.captionMenuAt)));
    }
}

void TForm1::showNoMode() {
    const RepaintGuard repaint(*this);
    apply(interaction_.enterMode(Mode::None));
}

// The full-screen button.
void TForm1::ToolButton1Click() {
    switchFullScreen({});
}

void TForm1::switchFullScreen(std::function<void()> then) {
    fullScreen_.toggle(std::move(then));
    ToolButton1->setChecked(fullScreen_.FullScreen == 1);
}

// The freeze button: what the workspace shows now survives every erase.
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
    setStatusPanelText(0, viewer ? tr("Anzeige: Bildbetrachter") : tr("Anzeige: Arbeitsfläche"));
}

// The picture button: between the workspace and the picture viewer.
void TForm1::ImageButtonClick() {
    showView(imageButtonTag() != 1);
}

// "Datei" > "Bild Laden": a picture file into the viewer.
void TForm1::Laden1Click() {
    const QString fileName = dialogs().askPictureToOpen(this);
    if (fileName.isEmpty()) {
        return;
    }
    // A picture that cannot be read throws here, before anything has changed.
    Image2->setPicture(loadPicture(fileName));
    // A loaded picture is only looked at: no menu, as before any autostereogram was made.
    Image2->setContextMenuPolicy(Qt::NoContextMenu);
    showView(true);
}

// The open button of the file toolbar.
void TForm1::ToolButton5Click() {
    Laden1Click();
}

// "Datei" > "Arbeitsfläche Speichern": the workspace as shown, as a bitmap or PNG file.
void TForm1::Speichern1Click() {
    const PictureSaveChoice choice = dialogs().askPictureToSave(this);
    if (choice.fileName.isEmpty()) {
        return;
    }
    savePictureFile(ShownPicture(scene_), choice.fileName, choice.type);
}

// The save button of the file toolbar.
void TForm1::ToolButton6Click() {
    Speichern1Click();
}

// Context menu "Anzeigen" > "Hauptmenü": shows the mode toolbar again.
void TForm1::Toolbar11Click() {
    ControlBar1.setBarVisible(ToolBar1, true);
}

// Context menu "Anzeigen" > "Dateimenü": shows the file toolbar again.
void TForm1::Dateimen1Click() {
    ControlBar1.setBarVisible(ToolBar2, true);
}

// The keyboard focus left the mode toolbar.
void TForm1::ToolBar1Exit() {
    Toolbar11->setChecked(false);
}

// "Datei" > "Programm beenden".
void TForm1::Programmbeenden1Click() {
    close();
}

// The "Über" menu: the about window, modal.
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

// "Zeichnen" > "Theoretischer Horopter" (the menu or the drawing drop-down).
void TForm1::TheoretischerHoropter1Click() {
    const RepaintGuard repaint(*this);
    DrawTheoreticalHoropter(scene_);
}

// "Zeichnen" > empirical horopter.
void TForm1::EmpirischerHoropter1Click() {
    const RepaintGuard repaint(*this);
    DrawEmpiricalHoropter(scene_);
}

// "Zeichnen" > fixation point with its lines of sight.
void TForm1::Fixationspunkt2Click() {
    const RepaintGuard repaint(*this);
    DrawFixationPoint(scene_);
}

// "Zeichnen" > Panum's area.
void TForm1::PanumschesAreal1Click() {
    const RepaintGuard repaint(*this);
    DrawPanumArea(scene_);
}

void TForm1::writeLabel(const QString& text) {
    const RepaintGuard repaint(*this);
    DrawLabel(scene_, text);
}

// The workspace's context menu, "Beschriftung": a caption at the right-click position.
void TForm1::Abbildungsebene1Click() {
    writeLabel(tr("Abbildungsebene"));
}

void TForm1::EHoropter1Click() {
    writeLabel(tr("empirischer Horopter"));
}

void TForm1::Fixationspunkt1Click() {
    writeLabel(tr("Fixationspunkt"));
}

void TForm1::Linse1Click() {
    writeLabel(tr("Linse"));
}

void TForm1::Panum1Click() {
    writeLabel(tr("Panumsches Areal"));
}

void TForm1::Retinaprojektion1Click() {
    writeLabel(tr("Retinaprojektion"));
}

void TForm1::THoropter1Click() {
    const RepaintGuard repaint(*this);
    DrawLabel(scene_, tr("theoretischer Horopter"));
    DrawLabelSecondLine(scene_, tr("(Vieth-Müller-Kreis)"));
}

// The horopter drop-down's check marks: trace, projection, disparity bar.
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
    apply(interaction_.press(pointerButton(button), QPoint(x, y)));
}

void TForm1::Image1MouseMove(int x, int y) {
    const RepaintGuard repaint(*this);
    apply(interaction_.move(QPoint(x, y)));
}

void TForm1::Image1MouseUp(Qt::MouseButton button, int x, int y) {
    const RepaintGuard repaint(*this);
    apply(interaction_.release(pointerButton(button), QPoint(x, y)));
}

void TForm1::showDamage() {
    Image1->updatePictureArea(scene_.canvas().takeDamage());
}
