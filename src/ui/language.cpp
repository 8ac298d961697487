#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdlib>

std::optional<Language> languageFromCode(const QString& code) {
    if (code == QLatin1String("de")) {
        return Language::German;
    }
    if (code == QLatin1String("en")) {
        return Language::English;
    }
    return std::nullopt;
}

QString languageCode(Language language) {
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("de");
}

Language chooseLanguage(std::optional<Language> commandLine, std::optional<Language> remembered,
                        const QString& systemLocaleName) {
    if (commandLine) {
        return *commandLine;
    }
    if (remembered) {
        return *remembered;
    }
    const QString name = systemLocaleName.trimmed();
    if (name.isEmpty() || name == QLatin1String("C") || name.startsWith(QLatin1String("C.")) ||
        name == QLatin1String("POSIX") || name.startsWith(QLatin1String("de"))) {
        return Language::German;
    }
    return Language::English;
}

QString systemLocaleName() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return QString::fromLocal8Bit(value);
        }
    }
    return {};
}

void loadLanguage(Language language, QTranslator& program, QTranslator& qt) {
    if (language == Language::English) {
        // Compiled in; Qt's own texts are English already.
        (void)program.load(QStringLiteral(":/i18n/duocula_en.qm"));
        return;
    }
    (void)qt.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

Language currentLanguage() {
    // The translation itself says which language it is, so every part of the program
    // agrees with the texts actually installed.
    //: The code of the language this translation is in.
    return QCoreApplication::translate("Language", "de") == QLatin1String("en") ? Language::English
                                                                                : Language::German;
}

QLocale numberLocale() {
    return currentLanguage() == Language::English
               ? QLocale(QLocale::English, QLocale::UnitedKingdom)
               : QLocale(QLocale::German);
}
