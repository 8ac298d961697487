#pragma once

// The language the program speaks. German is its own: every text in the sources is the
// German one. The English edition is the same program with its English translation
// installed at start, before any window exists; nothing switches while it runs.

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

class QTranslator;

enum class Language : std::uint8_t { German, English };

// The language code as the command line and the settings spell it ("de", "en"); none for
// anything else.
[[nodiscard]] std::optional<Language> languageFromCode(const QString& code);
[[nodiscard]] QString languageCode(Language language);

// The language for this run: the command line's --lang first, then the user's remembered
// choice, then the system's locale: German for a German locale and for the plain C or
// POSIX locale (or none), English for every other.
[[nodiscard]] Language chooseLanguage(std::optional<Language> commandLine,
                                      std::optional<Language> remembered,
                                      const QString& systemLocaleName);

// The system's locale name as the environment gives it (LC_ALL, LC_MESSAGES, LANG), or
// empty when none is set.
[[nodiscard]] QString systemLocaleName();

// Loads the program's texts for `language` into `program` and Qt's own dialogs' texts into
// `qt`; the caller installs whatever loaded. German needs no program texts.
void loadLanguage(Language language, QTranslator& program, QTranslator& qt);

// The language of the texts installed now.
[[nodiscard]] Language currentLanguage();

// How numbers are written in the installed language: decimal comma or point.
[[nodiscard]] QLocale numberLocale();
