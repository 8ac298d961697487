#pragma once

// The tour window: a small borderless window on top of the full-screen main window that
// shows one page of the tour at a time, stages the main window for it and asks the page's
// question before it lets the tour go on.

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TForm1;

class TForm2 : public QWidget {
    Q_OBJECT
public:
    // Loads the tour while it is created, asking the main window's file dialog when there
    // is no "tour.dat" in the working directory.
    explicit TForm2(TForm1& form1);

    void FormCreate();
    void FormShow();
    void ShowPage();
    void NextButtonClick();
    void PrevButtonClick();
    void CancelButtonClick();
    void SpeedButton1Click();

    // The radio group's items and selection (-1 for none), as the old radio group had them.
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

private:
    class PageDisplay;
    void buildControls();
    void clearAnswers();

    TForm1& form1_;
    QButtonGroup* answers_ = nullptr;
    bool shownBefore_ = false;
};

// Stages the main window for a page: the horopter options first, then the main window's
// own commands in order. Codes other than 0 to 7 stage nothing.
void RunPageAction(TForm1& form1, int code);

// Text with accelerator ampersands as a label shows it: "&x" underlines x, "&&" is "&".
QString acceleratorHtml(const QString& text);
