#pragma once

// The tour window: a small borderless window on top of the full-screen main window that
// shows one page of the tour at a time, stages the main window for it and asks the page's
// question before it lets the tour go on.

#include <QStringList>
#include <QWidget>

class Dialogs;
class TourStage;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

class TForm2 : public QWidget {
    Q_OBJECT
public:
    // Loads the tour while it is created, asking for a file (in a dialog over `owner`, the
    // main window) when there is no tour file in the working directory or the installed
    // data folder. Pages are staged on `stage`.
    TForm2(TourStage& stage, Dialogs& dialogs, QWidget* owner);

    void FormCreate();
    // The tour file of the installed language, looked up as every data file is.
    [[nodiscard]] static QString tourFile();
    void FormShow();
    void ShowPage();
    void NextButtonClick();
    void PrevButtonClick();
    void CancelButtonClick();
    void SpeedButton1Click();

    // The answers offered and the one chosen (-1 for none).
    [[nodiscard]] QStringList radioItems() const;
    [[nodiscard]] int radioItemIndex() const;
    void setRadioItemIndex(int index);
    // 0 while expanded, 1 while collapsed to a strip.
    [[nodiscard]] int speedButtonTag() const;

    QStringList Pages;
    QStringList PageFields;
    int PageIndex = 0;
    int CorrectAnswer = 0;
    // Where the window stood before it was collapsed.
    int TourTop = 0;
    int TourLeft = 0;

    QFrame* Panel1 = nullptr;
    QLabel* Title = nullptr;
    QLabel* PageLabel = nullptr; // "Seite k von n"
    QToolButton* SpeedButton1 = nullptr;
    QLabel* Text = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* PrevButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* NextButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class PageDisplay;
    void buildControls();
    void keepAboveOwner();
    void clearAnswers();
    void addAnswer(const QString& text);
    QScrollArea* answerScroller();

    TourStage& stage_;
    Dialogs& dialogs_;
    QWidget* owner_;
    QButtonGroup* answers_ = nullptr;
    QScrollArea* answerScroller_ = nullptr; // inside RadioGroup1, for many answers
    bool shownBefore_ = false;
    bool dragging_ = false;
    QPoint dragOffset_;
};

// Text with accelerator ampersands as a label shows it: "&x" underlines x, "&&" is "&".
// Runs of blanks and leading blanks are kept as written.
QString acceleratorHtml(const QString& text);
