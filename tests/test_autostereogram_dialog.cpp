/*
 * Tests the autostereogram settings dialog by passing settings in, reading them back from its
 * controls and then changing those controls as a user would. Qt Test calls the slot ending in
 * _data first and runs the slot of the same name once per row, with QFETCH fetching the row's
 * values by column name. A second test checks the button labels.
 */
#include "ui/autostereogram_dialog.h"

#include <QtTest>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>

// Lets the enum be stored in a QVariant, which addColumn and QFETCH rely on, so it must precede
// their use.
Q_DECLARE_METATYPE(AutostereogramShape)

class AutostereogramDialogTest : public QObject {
    Q_OBJECT
private slots:
    // The controls start from the caller's values, brought into their ranges, and hand
    // back what they show; what the dialog does not ask for passes through unchanged.
    void controlsRoundTripTheSettings_data() {
        QTest::addColumn<AutostereogramShape>("shape");
        QTest::addColumn<int>("blackPercent");
        QTest::addColumn<double>("depthOfField");
        QTest::addColumn<int>("shownDensity");
        QTest::addColumn<int>("shownDepth");
        // Depth is shown in whole percent, so one third appears as 33 and comes back as 0.33.
        QTest::newRow("defaults") << AutostereogramShape::Square << 50 << 1.0 / 3.0 << 50 << 33;
        QTest::newRow("ring, extremes") << AutostereogramShape::Ring << 90 << 0.1 << 90 << 10;
        // Both values are clamped: 5 percent rises to 10, and 0.9, or 90 percent, falls to 50.
        QTest::newRow("beyond the ranges") << AutostereogramShape::Ring << 5 << 0.9 << 10 << 50;
    }
    void controlsRoundTripTheSettings() {
        QFETCH(AutostereogramShape, shape);
        QFETCH(int, blackPercent);
        QFETCH(double, depthOfField);
        QFETCH(int, shownDensity);
        QFETCH(int, shownDepth);
        const AutostereogramSettings initial{.shape = shape,
                                             .width = 640,
                                             .height = 480,
                                             .eyeSeparation = 250,
                                             .depthOfField = depthOfField,
                                             .blackPercent = blackPercent,
                                             .seed = 42};
        AutostereogramDialog dialog(initial);
        QVERIFY(dialog.isModal());
        QCOMPARE(dialog.densityBox->value(), shownDensity);
        QCOMPARE(dialog.depthRangeBox->value(), shownDepth);

        AutostereogramSettings chosen = dialog.settings();
        QCOMPARE(chosen.shape, shape);
        QCOMPARE(chosen.blackPercent, shownDensity);
        // Compared with the shown percentage rather than the input, because rounding and clamping
        // may have changed it.
        QCOMPARE(chosen.depthOfField, shownDepth / 100.0);
        QCOMPARE(chosen.width, 640);
        QCOMPARE(chosen.height, 480);
        QCOMPARE(chosen.eyeSeparation, 250);
        QCOMPARE(chosen.seed, std::uint64_t{42});

        // Chosen the other way round, as the user would.
        dialog.shapeBox->setCurrentText(shape == AutostereogramShape::Square
                                            ? QStringLiteral("Ring")
                                            : QStringLiteral("Quadrat"));
        dialog.densityBox->setValue(27);
        dialog.depthRangeBox->setValue(45);
        chosen = dialog.settings();
        // If no entry matches the text, a non-editable combo box keeps its selection, so a renamed
        // entry would fail here.
        QVERIFY(chosen.shape != shape);
        QCOMPARE(chosen.blackPercent, 27);
        QCOMPARE(chosen.depthOfField, 0.45);
    }

    // Qt's own button texts are English wherever its translations are not installed.
    void buttonsSpeakGermanWithoutQtTranslations() {
        AutostereogramDialog dialog(AutostereogramSettings{});
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons != nullptr);
        // The comparison is exact, so a mnemonic ampersand in the label would fail too.
        QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    }
};

QTEST_MAIN(AutostereogramDialogTest)
#include "test_autostereogram_dialog.moc"
