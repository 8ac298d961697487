#pragma once

#include <QDialog>
#include <QUrl>

class QLabel;
class QPushButton;

// The about window: name, credits, where to read more, how to get in touch, and a stereo
// picture to fuse by free viewing. Borderless, 500 x 342, shown modally.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    // The mail target is the one set when the program was built; empty when none was.
    explicit TForm3(QWidget* parent = nullptr);
    TForm3(QWidget* parent, const QUrl& mailTarget);

    // Where the two links lead; set when the program is built.
    [[nodiscard]] QUrl WebPageTarget() const { return webPageTarget_; }
    [[nodiscard]] QUrl MailTarget() const { return mailTarget_; }

    void Button1Click();
    void Label6Click();
    void Label7Click();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* StaticText1 = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* Image1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QUrl webPageTarget_;
    QUrl mailTarget_;
};
