// The main window's language choice: "Sprache / Language" at the end of the workspace's
// context menu "Anzeigen". The texts are installed once at start, so a new choice is
// remembered for the next start; the item reads the same in both languages, so whoever
// cannot read the current one still finds it.

#include "main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

void TForm1::buildLanguageMenu() {
    View1->addSeparator()->setObjectName(QStringLiteral("N5"));
    Sprache1 = View1->addMenu(QStringLiteral("Sprache / Language"));
    Sprache1->setObjectName(QStringLiteral("Sprache1"));
    Sprache1->menuAction()->setObjectName(QStringLiteral("Sprache1"));
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    const Language current = currentLanguage();
    for (auto [action, name, caption, language] :
         {std::tuple{&Deutsch1, "Deutsch1", "Deutsch", Language::German},
          std::tuple{&English1, "English1", "English", Language::English}}) {
        QAction* item = Sprache1->addAction(QLatin1String(caption));
        item->setObjectName(QLatin1String(name));
        item->setCheckable(true);
        item->setChecked(language == current);
        group->addAction(item);
        connect(item, &QAction::triggered, this,
                [this, chosen = language] { chooseLanguageClick(chosen); });
        *action = item;
    }
}

void TForm1::chooseLanguageClick(Language language) {
    settings_.language = language;
    settings_.save();
    if (language != currentLanguage()) {
        dialogs().showMessage(this, QStringLiteral("Sprache / Language"),
                              language == Language::English
                                  ? QStringLiteral("Duocula speaks English from the next start.")
                                  : QStringLiteral("Duocula spricht ab dem nächsten Start "
                                                   "Deutsch."));
    }
}
