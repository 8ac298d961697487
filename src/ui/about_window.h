#pragma once

#include <QDialog>
#include <QUrl>

class QLabel;
class QPushButton;

// The about window: name, credits, where to read more, how to get in touch, and a stereo
// picture to fuse by free viewing. Borderless, 500 x 342, shown modally.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    // The mail target is the one set when the program was built; empty when none was.
    explicit AboutWindow(QWidget* parent = nullptr);
    AboutWindow(QWidget* parent, const QUrl& mailTarget);

    // Where the two links lead; set when the program is built.
    [[nodiscard]] QUrl WebPageTarget() const { return webPageTarget_; }
    [[nodiscard]] QUrl MailTarget() const { return mailTarget_; }

    void closeWindow();
    void openWebPage();
    void writeMail();

    QLabel* titleLabel = nullptr;
    QLabel* programmingLabel = nullptr;
    QLabel* tourTextLabel = nullptr;
    QLabel* moreInfoLabel = nullptr;
    QLabel* ideaLabel = nullptr;
    QLabel* webPageLink = nullptr;
    QLabel* contactLink = nullptr;
    QLabel* contactEndLabel = nullptr;
    QLabel* licenceText = nullptr;
    QPushButton* okButton = nullptr;
    QLabel* pictureLabel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QUrl webPageTarget_;
    QUrl mailTarget_;
};
