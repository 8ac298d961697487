#pragma once

// The main window: menus, the two toolbars, the workspace and the picture viewer, the
// status bar. Its handlers are thin: they ask the scene to change and then bring the
// status bar, the menus and the view up to date.

#include "scene/interaction.h"
#include "scene/scene.h"
#include "scene/zoom.h"
#include "tour/tour_stage.h"
#include "ui/control_bar.h"
#include "ui/dialogs.h"
#include "ui/full_screen.h"
#include "ui/user_settings.h"

#include <QMainWindow>

#include <array>
#include <optional>

class TForm2;
class TForm3;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class QStatusBar;
class MeasurementPanel;
class PictureViewer;
class WorkspaceView;

class TForm1 : public QMainWindow, public TourStage {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    [[nodiscard]] Scene& scene() { return scene_; }
    // Where the pointer and the keys have put the object point and the random-dot patch.
    [[nodiscard]] const Interaction& interaction() const { return interaction_; }

    // The tour and about windows are created by the application after this one.
    void setTourWindow(TForm2* form2) { Form2 = form2; }
    void setAboutWindow(TForm3* form3) { Form3 = form3; }
    // Where the window asks for files and shows messages; the application's by default.
    void setDialogs(Dialogs* dialogs) { dialogs_ = dialogs; }
    [[nodiscard]] Dialogs& dialogs();

    // Full screen on and off, the normal geometry kept meanwhile, the start size.
    [[nodiscard]] FullScreenSwitch& fullScreen() { return fullScreen_; }

    // Texts of the two status panels: 0 shows what is displayed, 1 the mode.
    [[nodiscard]] QString statusPanelText(int panel) const;
    void setStatusPanelText(int panel, const QString& text);

    // Window events.
    void FormCreate();
    void FormResize();
    void FormDestroy();

    // Modes and the horopter options.
    void HoropterModeClick();
    void FusionModeClick();
    void AutostereoModeClick();
    void StereoModeClick();
    void Horopter1Click();
    void Projektion1Click();
    void Querdisparation1Click();

    // The tour: full screen, the bars hidden, the tour window up on its current page.
    void TourButtonClick();
    // A white workspace without a mode, as a tour page without a scene shows it.
    void showNoMode();

    // View, picture and file commands.
    void ToolButton1Click();
    void FreezeButtonClick();
    void ImageButtonClick();
    void Laden1Click();
    void ToolButton5Click();
    void Speichern1Click();
    void ToolButton6Click();
    void Toolbar11Click();
    void Dateimen1Click();
    void ToolBar1Exit();
    void Programmbeenden1Click();
    void ber1Click();

    // The view state: 0 while the workspace is shown, 1 while the picture viewer is.
    [[nodiscard]] int imageButtonTag() const;

    // Draw commands.
    void TheoretischerHoropter1Click();
    void EmpirischerHoropter1Click();
    void Fixationspunkt2Click();
    void PanumschesAreal1Click();

    // Captions from the workspace's context menu.
    void Abbildungsebene1Click();
    void EHoropter1Click();
    void Fixationspunkt1Click();
    void Linse1Click();
    void Panum1Click();
    void Retinaprojektion1Click();
    void THoropter1Click();

    // What the tour does to the window while it stages a page.
    void setHoropterOption(HoropterOption option, bool on) override;
    void runModeCommand(StageMode mode) override;
    void runDrawCommand(StageFigure figure) override;
    void setBarsVisible(bool visible) override;
    void toggleFullScreen() override;

    // The measurement panel, the physical scale and the trace export.
    void Massstab1Click();
    void SpurSpeichern1Click();
    [[nodiscard]] const UserSettings& settings() const { return settings_; }
    // Brings the panel's numbers up to date with the scene (nothing while it is hidden).
    void updateMeasurements();

    // The workspace's zoom (context menu "Anzeigen"): a fixed level in percent, or none
    // for "Einpassen", which follows the window's size. Remembered between runs.
    void setZoomLevel(std::optional<int> percent);
    [[nodiscard]] std::optional<int> zoomLevel() const { return settings_.zoomPercent; }
    // The zoom the workspace is drawn at now.
    [[nodiscard]] double effectiveZoom();
    void zoomInClick();
    void zoomOutClick();
    // "Kontrastreich": shapes as well as colours, strong colours, wide lines.
    void Kontrastreich1Click();

    // The stereo aids (context menu "Anzeigen", remembered): the random-dot pair as a
    // red/cyan anaglyph, and the fusion guides (dots above the pair, "L" and "R" under
    // the fusion mode's half-pictures).
    void Anaglyphe1Click();
    void Fusionshilfen1Click();
    // A random-dot autostereogram of a square or ring, made at the workspace's size and
    // shown in the picture viewer; it can be saved as a bitmap or PNG file.
    void AutostereogrammErzeugen1Click();
    void AutostereogrammSpeichern1Click();
    [[nodiscard]] const QImage& autostereogram() const { return autostereogram_; }

    // "Sprache / Language" (the end of the context menu's "Anzeigen", the same words in
    // both languages): the language of the next start, remembered.
    void chooseLanguageClick(Language language);

    // Pointer events of the workspace, in workspace coordinates.
    void Image1MouseDown(Qt::MouseButton button, int x, int y);
    void Image1MouseMove(int x, int y);
    void Image1MouseUp(Qt::MouseButton button, int x, int y);

    // The keyboard's drag of the object point (or the random-dot patch) by a step in
    // logical workspace pixels, and the fusion mode's click at the object point. Both run
    // the press, move and release a pointer would, through the interaction model.
    void moveObjectByKeys(int dx, int dy);
    void placeObjectByKeys();
    // F11: full screen on or off, as its button; Esc: full screen off. Neither while the
    // tour runs.
    void switchFullScreenByKey();
    void leaveFullScreen();

    // Menus.
    QMenu* Bild1 = nullptr;
    QAction* Laden1 = nullptr;
    QAction* Speichern1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Programmbeenden1 = nullptr;
    QMenu* Modus1 = nullptr;
    QAction* Horopter2 = nullptr;
    QAction* Fusion1 = nullptr;
    QAction* Autostereogramm1 = nullptr;
    QAction* Stereogramm1 = nullptr;
    QMenu* Zeichnen1 = nullptr;
    QAction* TheortischerHoropter1 = nullptr;
    QAction* EmpirischerHoropter2 = nullptr;
    QAction* PanumschesAreal2 = nullptr;
    QAction* Fixationspunkt3 = nullptr;
    QAction* Tour1 = nullptr;
    QAction* ber1 = nullptr;

    QMenu* PopupMenu1 = nullptr;
    QMenu* View1 = nullptr;
    QAction* Toolbar11 = nullptr;
    QAction* Dateimen1 = nullptr;
    QAction* Messwerte1 = nullptr;
    QAction* Massstab1 = nullptr;
    QAction* SpurSpeichern1 = nullptr;
    QActionGroup* ZoomGroup = nullptr;
    std::array<QAction*, 6> ZoomLevel1{};
    QAction* Einpassen1 = nullptr;
    QAction* ZoomIn1 = nullptr;
    QAction* ZoomOut1 = nullptr;
    QAction* Kontrastreich1 = nullptr;
    QAction* Anaglyphe1 = nullptr;
    QAction* Fusionshilfen1 = nullptr;
    QAction* AutostereogrammErzeugen1 = nullptr;
    QAction* AutostereogrammSpeichern1 = nullptr;
    QMenu* Sprache1 = nullptr;
    QAction* Deutsch1 = nullptr;
    QAction* English1 = nullptr;
    QMenu* Beschriftung1 = nullptr;
    QAction* Abbildungsebene1 = nullptr;
    QAction* EHoropter1 = nullptr;
    QAction* Fixationspunkt1 = nullptr;
    QAction* Linse1 = nullptr;
    QAction* Panum1 = nullptr;
    QAction* Retinaprojektion1 = nullptr;
    QAction* THoropter1 = nullptr;

    QMenu* HoropterPopup = nullptr;
    QAction* Horopter1 = nullptr;
    QAction* Projektion1 = nullptr;
    QAction* Querdisparation1 = nullptr;

    QMenu* DrawPopup = nullptr;
    QAction* TheoretischerHoropter1 = nullptr;
    QAction* EmpirischerHoropter1 = nullptr;
    QAction* Fixationspunkt2 = nullptr;
    QAction* PanumschesAreal1 = nullptr;

    // The band that holds both toolbars, and the toolbars with their buttons.
    ControlBar ControlBar1;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* TourButton = nullptr;
    QToolButton* ToolButton1 = nullptr;
    QAction* ToolButton2 = nullptr;
    QToolButton* HoropterMode = nullptr;
    QToolButton* FusionMode = nullptr;
    QToolButton* AutostereoMode = nullptr;
    QToolButton* StereoMode = nullptr;
    QAction* ToolButton3 = nullptr;
    QToolButton* ToolButton4 = nullptr;
    QToolButton* FreezeButton = nullptr;
    QToolButton* ImageButton = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QToolButton* ToolButton5 = nullptr;
    QToolButton* ToolButton6 = nullptr;

    // Full screen has only its toolbar button; these window actions carry its keys (F11,
    // and Esc to leave it), which work with the bars hidden too.
    QAction* fullScreenKey = nullptr;
    QAction* leaveFullScreenKey = nullptr;

    QWidget* Panel1 = nullptr;
    WorkspaceView* Image1 = nullptr;
    PictureViewer* Image2 = nullptr;
    MeasurementPanel* Messwerte = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Repaints what the scene's canvas touched when it goes out of scope, also when the
    // handler it guards ends with an error.
    class RepaintGuard {
    public:
        explicit RepaintGuard(TForm1& form) : form_(form) {}
        RepaintGuard(const RepaintGuard&) = delete;
        RepaintGuard& operator=(const RepaintGuard&) = delete;
        ~RepaintGuard() { form_.showDamage(); }

    private:
        TForm1& form_;
    };

    void buildMenus();
    void buildToolBars();
    void buildClientArea();
    void connectCommands();
    void buildKeys();
    void focusWorkspace();
    [[nodiscard]] bool tourRunning() const;
    void writeLabel(const QString& text);
    void showView(bool viewer);
    void settleLayout();
    void switchFullScreen(std::function<void()> then);
    void showDamage();
    void apply(const InteractionResponse& response);
    void buildMeasurements();
    void buildZoom();
    void buildStereoAids();
    // A checkable item at the end of the context menu's "Anzeigen", for an option the user
    // chooses and the program remembers.
    QAction* addViewOption(const char* name, const QString& caption, bool checked,
                           void (TForm1::*handler)());
    void buildLanguageMenu();
    void showZoomChoice();
    std::optional<TPointX> fixationPoint();

    Scene scene_;
    Interaction interaction_{scene_};
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
    Dialogs* dialogs_ = nullptr;
    QtDialogs ownDialogs_; // when the application is not ours (a test's plain QApplication)
    QLabel* statusPanels_[2] = {nullptr, nullptr};
    FullScreenSwitch fullScreen_;
    UserSettings settings_;
    // The fixation point depends only on the eye layout: found once a layout.
    struct FixationCache {
        std::array<int, 10> layout{};
        std::optional<TPointX> point;
        bool valid = false;
    } fixation_;
    // The last autostereogram made, and the choices it was made with.
    QImage autostereogram_;
    AutostereogramSettings autostereogramChoice_;
    // The zoom "Einpassen" found for the eye picture and the workspace control's size.
    struct FitCache {
        QString eyePictureFile;
        QSize available;
        double zoom = 1.0;
        bool valid = false;
    } fit_;
};
