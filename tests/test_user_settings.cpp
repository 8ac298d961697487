// What the program remembers: numbers typed into "Maßstab …" and numbers read back from
// the settings file are finite and within range or not taken; each choice writes only its
// own keys, so two running copies keep each other's choices; a settings file that is not a
// regular file is neither read nor written, and the window says so instead of hanging.

#include "support/main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "ui/duocula_application.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/user_settings.h"

#include <QSettings>
#include <QTranslator>
#include <QtTest>

#include <sys/stat.h>

namespace {

QString settingsFileName() {
    return QSettings(QStringLiteral("Duocula"), QStringLiteral("Duocula")).fileName();
}

} // namespace

class UserSettingsTest : public QObject {
    Q_OBJECT

    ScriptedDialogs dialogs_;

private slots:
    void initTestCase() {
        static_cast<DuoculaApplication*>(qApp)->setDialogs(&dialogs_);
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
    }
    void init() {
        isolateSettings();
        dialogs_.clear();
    }

    // The same texts typed in the dialog (either edition) and found in the settings file.
    void numbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<double>("value");
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("NaN") << "NaN" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("-inf") << "-inf" << false << 0.0;
        QTest::newRow("1e308") << "1e308" << false << 0.0;
        QTest::newRow("hexadecimal") << "0x3f" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("decimal comma") << "63,5" << true << 63.5;
        QTest::newRow("decimal point") << "63.5" << true << 63.5;
    }
    void numbers() {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(double, value);
        for (const Language language : {Language::German, Language::English}) {
            QTranslator program;
            QTranslator qt;
            loadLanguage(language, program, qt);
            if (language == Language::English) {
                QVERIFY(QCoreApplication::installTranslator(&program));
            }
            const PhysicalScale old;
            PhysicalScale scale = old;
            const QString refusal =
                setScaleFromText(scale, text, QStringLiteral("60"), QStringLiteral("0,25"));
            QCoreApplication::removeTranslator(&program);
            if (taken) {
                QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
                QCOMPARE(scale.interocularMm, value);
            } else {
                QVERIFY(!refusal.isEmpty());
                QVERIFY2(refusal.contains(language == Language::German
                                              ? QLatin1String("Augenabstand")
                                              : QLatin1String("eye separation"),
                                          Qt::CaseInsensitive),
                         qPrintable(refusal));
                QCOMPARE(scale.interocularMm, old.interocularMm);
            }
        }

        // The same text in the file: taken as the scale's value, or the default.
        QSettings(QStringLiteral("Duocula"), QStringLiteral("Duocula"))
            .setValue(QStringLiteral("scale/interocularMm"), text);
        const double loaded = UserSettings::load().scale.interocularMm;
        // The file keeps its own notation: only a point is a decimal separator there.
        const bool takenFromFile = taken && !text.contains(QLatin1Char(','));
        QCOMPARE(loaded, takenFromFile ? value : PhysicalScale{}.interocularMm);
    }

    // The preset goes with the scale's values and comes back; a file without the key
    // (written before the presets) keeps values of the user's own as they are.
    void presetSavedWithTheScale() {
        UserSettings chosen = UserSettings::load(0.2646);
        chosen.scale.viewingDistanceCm = 800.0;
        chosen.scale.pixelPitchMm = 1.5625;
        chosen.scalePreset = ScalePreset::LectureHall;
        chosen.save(Setting::Scale);
        UserSettings loaded = UserSettings::load(0.2646);
        QCOMPARE(loaded.scalePreset, ScalePreset::LectureHall);
        QCOMPARE(loaded.scale.pixelPitchMm, 1.5625);
        QSettings file(QStringLiteral("Duocula"), QStringLiteral("Duocula"));
        file.remove(QStringLiteral("scale/preset"));
        file.sync();
        QCOMPARE(UserSettings::load(0.2646).scalePreset, ScalePreset::Custom);
        file.setValue(QStringLiteral("scale/viewingDistanceCm"), 60.0);
        file.setValue(QStringLiteral("scale/pixelPitchMm"), 0.2646);
        file.sync();
        QCOMPARE(UserSettings::load(0.2646).scalePreset, ScalePreset::Screen);
    }

    // Two copies of the program, each with the settings it loaded at its start: a choice
    // made in one and then another in the other both survive.
    void eachChoiceWritesItsOwnKeys() {
        UserSettings first = UserSettings::load();
        UserSettings second = UserSettings::load();
        first.zoomPercent = 150;
        first.save(Setting::Zoom);
        second.measurementsShown = true;
        second.save(Setting::MeasurementsShown);
        second.highContrast = true;
        second.save(Setting::HighContrast);
        first.language = Language::English;
        first.save(Setting::Language);
        const UserSettings now = UserSettings::load();
        QCOMPARE(now.zoomPercent, std::optional<int>(150));
        QVERIFY(now.measurementsShown);
        QVERIFY(now.highContrast);
        QCOMPARE(now.language, std::optional<Language>(Language::English));
    }

    // Every free-gaze option as a hand-edited or damaged file may have it: a value of the
    // option's own kind and range is taken, anything else is the option's default.
    void storedFreeGazeOptions_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariant>("loaded");
        const QVariant h = gaze::kTypicalHeringHillebrand;
        const QVariant eyes = PhysicalScale{}.interocularMm;
        // Not numbers, or not of the option's kind: what every option falls back from.
        const QList<std::pair<const char*, QString>> garbage{
            {"NaN", QStringLiteral("nan")},
            {"infinity", QStringLiteral("inf")},
            {"minus infinity", QStringLiteral("-inf")},
            {"broken variant", QStringLiteral("@Variant(garbage)")},
            {"variant NaN", QStringLiteral(R"(@Variant(\0\0\0\x6\x7f\xf8\0\0\0\0\0\0))")},
            {"a point", QStringLiteral("@Point(1 2)")},
            {"text", QStringLiteral("viel")},
            {"empty", QString()},
        };
        const auto rows = [&](const char* name, const QString& key, const QVariant& fallback,
                              const QList<std::pair<QString, QVariant>>& own) {
            for (const auto& [stored, loaded] : own) {
                QTest::addRow("%s: %s", name, qPrintable(stored)) << key << stored << loaded;
            }
            for (const auto& [what, stored] : garbage) {
                QTest::addRow("%s: %s", name, what) << key << stored << fallback;
            }
        };
        rows("H", QStringLiteral("view/heringHillebrand"), h,
             {{QStringLiteral("0.25"), 0.25},
              {QStringLiteral("0"), 0.0},
              {QStringLiteral("0.5"), 0.5},
              {QStringLiteral("0.7"), h},
              {QStringLiteral("-0.1"), h},
              {QStringLiteral("0,25"), h},
              {QStringLiteral("true"), h}});
        rows("eye separation", QStringLiteral("scale/interocularMm"), eyes,
             {{QStringLiteral("70"), 70.0},
              {QStringLiteral("200"), eyes},
              {QStringLiteral("63,5"), eyes}});
        for (const auto& [name, key] :
             {std::pair{"free gaze", QStringLiteral("view/freeGaze")},
              std::pair{"coarse objects", QStringLiteral("view/coarseObjects")},
              std::pair{"curves", QStringLiteral("view/equalDisparityCurves")}}) {
            rows(name, key, false,
                 {{QStringLiteral("true"), true},
                  {QStringLiteral("false"), false},
                  {QStringLiteral("1"), true},
                  {QStringLiteral("2"), false},
                  {QStringLiteral("0,5"), false},
                  {QStringLiteral("ja"), false}});
        }
    }
    void storedFreeGazeOptions() {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QVariant, loaded);
        // Written as the text a file holds, not through QSettings, which would quote it.
        const QString fileName = settingsFileName();
        QVERIFY(QDir().mkpath(QFileInfo(fileName).path()));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QStringList group = key.split(QLatin1Char('/'));
        file.write(QStringLiteral("[%1]\n%2=%3\n").arg(group[0], group[1], stored).toUtf8());
        file.close();
        const UserSettings s = UserSettings::load();
        const QHash<QString, QVariant> options{
            {QStringLiteral("view/heringHillebrand"), s.heringHillebrand},
            {QStringLiteral("scale/interocularMm"), s.scale.interocularMm},
            {QStringLiteral("view/freeGaze"), s.freeGaze},
            {QStringLiteral("view/coarseObjects"), s.coarseObjects},
            {QStringLiteral("view/equalDisparityCurves"), s.equalDisparityCurves},
        };
        QCOMPARE(options.value(key), loaded);
    }

    // Two copies of the program, each changing another of the free gaze's options after
    // both started: the file ends with both choices.
    void freeGazeChoicesWriteTheirOwnKeys_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        const auto row = [](const char* name, Setting a, Setting b) {
            QTest::newRow(name) << static_cast<int>(a) << static_cast<int>(b);
        };
        row("H, then the curves", Setting::HeringHillebrand, Setting::EqualDisparityCurves);
        row("the curves, then H", Setting::EqualDisparityCurves, Setting::HeringHillebrand);
        row("objects, then H", Setting::CoarseObjects, Setting::HeringHillebrand);
        row("H, then the free gaze", Setting::HeringHillebrand, Setting::FreeGaze);
        row("the free gaze, then objects", Setting::FreeGaze, Setting::CoarseObjects);
        row("the scale, then the curves", Setting::Scale, Setting::EqualDisparityCurves);
    }
    void freeGazeChoicesWriteTheirOwnKeys() {
        QFETCH(int, first);
        QFETCH(int, second);
        // What each choice sets, and whether the file has it.
        const auto choose = [](UserSettings& s, Setting choice) {
            switch (choice) {
            case Setting::HeringHillebrand:
                s.heringHillebrand = 0.15;
                break;
            case Setting::CoarseObjects:
                s.coarseObjects = true;
                break;
            case Setting::EqualDisparityCurves:
                s.equalDisparityCurves = true;
                break;
            case Setting::FreeGaze:
                s.freeGaze = true;
                break;
            default:
                s.scale.interocularMm = 70.0;
                break;
            }
            s.save(choice);
        };
        const auto kept = [](const UserSettings& s, Setting choice) {
            switch (choice) {
            case Setting::HeringHillebrand:
                return s.heringHillebrand == 0.15;
            case Setting::CoarseObjects:
                return s.coarseObjects;
            case Setting::EqualDisparityCurves:
                return s.equalDisparityCurves;
            case Setting::FreeGaze:
                return s.freeGaze;
            default:
                return s.scale.interocularMm == 70.0;
            }
        };
        UserSettings one = UserSettings::load();
        UserSettings other = UserSettings::load();
        choose(one, static_cast<Setting>(first));
        choose(other, static_cast<Setting>(second));
        const UserSettings now = UserSettings::load();
        QVERIFY(kept(now, static_cast<Setting>(first)));
        QVERIFY(kept(now, static_cast<Setting>(second)));
    }

    // A FIFO where the settings file belongs: reading it would wait for a writer forever.
    // The window comes up with the defaults, says which file it could not use, and writes
    // nothing there.
    void settingsFileThatIsNoFile() {
        const QString fileName = settingsFileName();
        QVERIFY(QDir().mkpath(QFileInfo(fileName).path()));
        QFile::remove(fileName);
        QVERIFY(::mkfifo(QFile::encodeName(fileName).constData(), 0600) == 0);
        const UserSettings loaded = UserSettings::load();
        QCOMPARE(loaded.unusableFile, QFileInfo(fileName).absoluteFilePath());
        QCOMPARE(loaded.zoomPercent, UserSettings{}.zoomPercent);
        QCOMPARE(UserSettings::rememberedLanguage(), std::nullopt);
        {
            MainWindow mainWindow;
            showAndWait(mainWindow);
            QTRY_COMPARE(dialogs_.messages.size(), 1);
            QVERIFY2(dialogs_.messages.constFirst().contains(fileName),
                     qPrintable(dialogs_.messages.constFirst()));
            findChildNamed<QAction>(mainWindow, "zoom150Action")->trigger();
        }
        QVERIFY(QFileInfo(fileName).exists() && !QFileInfo(fileName).isFile());
        QVERIFY(QFile::remove(fileName));
    }
};

int main(int argc, char* argv[]) {
    DuoculaApplication app(argc, argv);
    UserSettingsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_user_settings.moc"
