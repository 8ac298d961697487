#pragma once

// "Sprache / Language" at the end of the context menu's "Anzeigen": the language of the
// next start, remembered. The texts are installed once at start, so a new choice takes
// effect then; the item reads the same in both languages, so whoever cannot read the
// current one still finds it.

#include "ui/dialogs.h"
#include "ui/language.h"

#include <QObject>

class QMenu;
class QWidget;
struct UserSettings;

class LanguageChoice : public QObject {
    Q_OBJECT
public:
    LanguageChoice(QWidget& window, QMenu& viewMenu, UserSettings& settings, DialogsSource dialogs);

    // Remembers the language for the next start and says so when it is not the current.
    void remember(Language language);

private:
    QWidget& window_;
    UserSettings& settings_;
    DialogsSource dialogs_;
};
