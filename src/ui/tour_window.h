#pragma once

// The tour window: a small borderless window on top of the full-screen main window that
// shows one page of the tour at a time, stages the main window for it and asks the page's
// question before it lets the tour go on.

#include <QSet>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class Dialogs;
class PresenterKeys;
class TourStage;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStyle;
class QToolButton;

class TourWindow : public QWidget {
    Q_OBJECT
public:
    // Loads the tour while it is created, asking for a file (in a dialog over `owner`, the
    // main window) when there is no tour file in the working directory or the installed
    // data folder. Pages are staged on `stage`.
    TourWindow(TourStage& stage, Dialogs& dialogs, QWidget* owner);
    ~TourWindow() override;
    TourWindow(const TourWindow&) = delete;
    TourWindow& operator=(const TourWindow&) = delete;

    void loadTour();
    // The tour file of the installed language, looked up as every data file is.
    [[nodiscard]] static QString tourFile();
    void prepareShow();
    void showPage();
    void showNextPage();
    void showPreviousPage();
    void cancelTour();
    // What ">>" and "<<" do, for the keys of a presenter's remote and the keyboard: each
    // does nothing where its button is disabled. Connectable as slots are.
    // A line under the page's text from its staging (what the screen allows for the page),
    // in bold; gone with the next page.
    void addStagingNote(const QString& note);
    void presenterNext();
    void presenterPrevious();
    void toggleCollapsed();
    // "?": how the tour's buttons and the window are used.
    void showHelp();

    // The answers offered and the one chosen (-1 for none).
    [[nodiscard]] QStringList answers() const;
    [[nodiscard]] int chosenAnswer() const;
    void chooseAnswer(int index);
    // Whether the window is collapsed to a strip.
    [[nodiscard]] bool isCollapsed() const;

    // Draws the whole window at `scale` times its designed size: its fonts, the places and
    // sizes of its parts, their frames and marks, and the page's picture, read from the
    // picture's finer files where there are any. At 1 it is the window as designed.
    void setScale(double scale);
    [[nodiscard]] double scale() const { return scale_; }
    // The expanded window at scale 1.
    [[nodiscard]] static QSize designSize();
    // The body text's font at scale 1.
    [[nodiscard]] static QFont designTextFont();
    // Puts the window's top left corner there: at once when it is shown, at its next show
    // when it is hidden (instead of where it was last), and where it unfolds to when it is
    // collapsed.
    void standAt(QPoint topLeft);
    // Where the collapsed window unfolds to: where it stood before, or was put since.
    [[nodiscard]] QPoint expandedPlace() const { return expandedPlace_; }

    // The tour's pages, none when no tour was loaded.
    [[nodiscard]] int pageCount() const { return static_cast<int>(pages_.size()); }

    QStringList pageFields;
    int pageIndex = 0;
    int correctAnswerIndex = 0;

    QFrame* titleBand = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* pageNumberLabel = nullptr; // "Seite k von n"
    QToolButton* collapseButton = nullptr;
    // The page's text, scrolled when it is longer than its box; the answer's feedback
    // stands in its place until another answer is chosen.
    QScrollArea* textScroller = nullptr;
    QLabel* textLabel = nullptr;
    QLabel* feedbackTitleLabel = nullptr;
    QLabel* feedbackLabel = nullptr;
    QPlainTextEdit* plainTextBox = nullptr;
    QGroupBox* answerBox = nullptr;
    QLabel* pictureLabel = nullptr;
    QPushButton* previousButton = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* nextButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class PageDisplay;
    void buildControls();
    void buildTitleBand();
    void buildHeading();
    void buildTextBox();
    void buildTourButtons();
    void addCancelKeyToOwner();
    void buildAnswerBox();
    void buildMemoAndPicture();
    void connectControls();
    void keepAboveOwner();
    void clearAnswers();
    void addAnswer(const QString& text);
    QScrollArea* answerScroller();
    // Puts a part at its designed place (at scale 1), kept for every later scale.
    void place(QWidget* part, QRect designed);
    [[nodiscard]] int scaled(int designed) const;
    [[nodiscard]] QRect scaled(QRect designed) const;
    void adoptStyle(QWidget* root) const;
    void showPicture();
    void showCollapseState();
    // Whether the page's question lets the tour go on; shows the answer's feedback if not.
    bool questionAnswered();
    void showFeedback(const QString& title, const QString& text);
    void hideFeedback();

    TourStage& stage_;
    Dialogs& dialogs_;
    QWidget* owner_;
    QStringList pages_;
    QPoint expandedPlace_; // where the collapsed window unfolds to
    QButtonGroup* answers_ = nullptr;
    QSet<int> faultsShown_;                 // pages of this tour whose error has been shown
    QStringList explanations_;              // of the page's answers, by index; may be short
    bool rightAnswerShown_ = false;         // the chosen answer was confirmed as right
    QScrollArea* answerScroller_ = nullptr; // inside answerBox, for many answers
    PresenterKeys* presenterKeys_ = nullptr;
    bool shownBefore_ = false;
    bool collapsed_ = false;
    bool dragging_ = false;
    QPoint dragOffset_;

    double scale_ = 1.0;
    struct Placed {
        QWidget* part;
        QRect designed;
    };
    std::vector<Placed> placed_;
    // The application's style with its measures scaled; none at scale 1.
    std::unique_ptr<QStyle> scaledStyle_;
    QString picturePath_; // the page's picture, read again at a new scale
    std::optional<QPoint> placeAtShow_;
};

// textLabel with accelerator ampersands as a label shows it: "&x" underlines x, "&&" is "&".
// Runs of blanks and leading blanks are kept as written.
QString acceleratorHtml(const QString& text);
