/*
 * Checks that a ToolkitTranslation object makes the toolkit's standard message-box buttons use the
 * language of a given locale for as long as the object lives. buttonTexts shows a real box, reads
 * its button texts and sorts them. After the object is destroyed, the texts must be back to the
 * toolkit's English.
 */
#include "app/ToolkitTranslation.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// The texts of a real box's standard buttons, without their accelerator marks.
QStringList buttonTexts(QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::Warning, "ZORVEL_SCAN", "Сохранить изменения?", buttons);
    box.show();
    QStringList texts;
    for (QAbstractButton* button : box.buttons())
        texts << button->text().remove('&');
    // Sorting makes the comparison independent of the order in which the style lays out the
    // buttons.
    texts.sort();
    box.close();
    return texts;
}

} // namespace

class TestToolkitTranslation : public QObject
{
    Q_OBJECT

private slots:
    void standardButtonsSpeakTheLanguageOfTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << true
                                 << QStringList{"Да", "Нет", "Отмена"};
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << true
                                << QStringList{"Abbrechen", "Ja", "Nein"};
        // For the C locale no translation is installed, and isInstalled must say so.
        QTest::newRow("no translation: the toolkit's own English")
            << QLocale::c() << false << QStringList{"Cancel", "No", "Yes"};
    }
    void standardButtonsSpeakTheLanguageOfTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(bool, installed);
        QFETCH(QStringList, texts);
        const auto buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        {
            // The inner scope ends the translation's lifetime before the final check.
            ToolkitTranslation translation(locale);
            QCOMPARE(translation.isInstalled(), installed);
            QCOMPARE(buttonTexts(buttons), texts);
        }
        // Gone with the object.
        QCOMPARE(buttonTexts(buttons), (QStringList{"Cancel", "No", "Yes"}));
    }
};

SCAN_TEST_CLASS(TestToolkitTranslation)
#include "tst_ToolkitTranslation.moc"
