/*
 * Tests the logon dialog against per-user settings. It covers what the dialog shows on the first
 * run and from stored connections, and how picking an address fills the login. It also checks the
 * options panel and what OK writes: trimmed values, one CONNECTIONS subkey per address and an
 * environment file. Further tests check that unchanged values write nothing and how write failures
 * and autoexec publishing end. init gives each test a fresh SettingsSandbox, and cleanup drops it
 * before checking that no window was left visible.
 */
#include "app/TdlgLogOn.h"
#include "support/MessageBoxRecorder.h"
#include "support/SettingsSandbox.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

QSettings userSettings()
{
    // The native user-scope store, with organisation and application both OSTRAK, that the tests
    // check the dialog's writes against.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "OSTRAK", "OSTRAK");
}

template <typename T> T* child(QWidget* window, const char* name)
{
    // qFatal stops the whole run, so a renamed widget is reported by name instead of crashing on a
    // null pointer.
    T* widget = window->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

} // namespace

class TestLogOn : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SettingsSandbox> m_settings;

    void storeConnection(const QString& subkey, const QString& host, const QString& login)
    {
        QSettings s = userSettings();
        // Null strings skip the value, so a connection can be stored without Host or without
        // Login. An empty string would still be written.
        if (!host.isNull())
            s.setValue("CONNECTIONS/" + subkey + "/Host", host);
        if (!login.isNull())
            s.setValue("CONNECTIONS/" + subkey + "/Login", login);
    }

private slots:
    void init() { m_settings = std::make_unique<SettingsSandbox>(); }
    void cleanup()
    {
        m_settings.reset();
        // Every test must close the windows it shows, and a window left visible fails with its
        // object name.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    void firstRunIsEmptyAndFocusesLogin()
    {
        TdlgLogOn dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.windowTitle(), QString("Вход в систему"));
        QCOMPARE(child<QLineEdit>(&dlg, "eLogin")->text(), QString());
        // With nothing stored, the address list is empty and focus starts on the login.
        QCOMPARE(child<QComboBox>(&dlg, "eHost")->count(), 0);
        QCOMPARE(child<QComboBox>(&dlg, "eHost")->currentText(), QString());
        QVERIFY(!child<QWidget>(&dlg, "pnAddress")->isVisible());
        QCOMPARE(child<QPushButton>(&dlg, "sbOptions")->text(), QString("Настройка >>"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&dlg, "eLogin"));
        QCOMPARE(child<QLineEdit>(&dlg, "ePassword")->echoMode(), QLineEdit::Password);
        dlg.close();
    }

    void storedValuesFillTheWindow()
    {
        storeConnection("srv-a", "srv-a", "anna");
        storeConnection("no-host", QString(), "ghost"); // no Host: contributes nothing
        storeConnection("srv-b", "srv-b", QString());   // no Login: empty login
        {
            QSettings s = userSettings();
            s.setValue("Login", "boris");
            s.setValue("Host", "srv-x");
        }
        TdlgLogOn dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* eHost = child<QComboBox>(&dlg, "eHost");
        // Only srv-a and srv-b have a Host, so only they are listed. The top-level Host and Login
        // then set the current text and the login, even though srv-x is not in the list.
        QCOMPARE(eHost->count(), 2);
        QCOMPARE(eHost->itemText(0), QString("srv-a"));
        QCOMPARE(eHost->itemText(1), QString("srv-b"));
        QCOMPARE(eHost->currentText(), QString("srv-x"));
        QCOMPARE(dlg.login(), QString("boris"));
        // When a login is already known, focus goes to the password instead of the login.
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&dlg, "ePassword"));

        // Choosing a stored address takes its login; a typed unknown one leaves it alone.
        eHost->setCurrentIndex(0);
        QCOMPARE(dlg.login(), QString("anna"));
        eHost->setCurrentIndex(1);
        // srv-b has no Login, so choosing it empties the field.
        QCOMPARE(dlg.login(), QString(""));
        child<QLineEdit>(&dlg, "eLogin")->setText("vera");
        eHost->setEditText("srv-new");
        QCOMPARE(dlg.login(), QString("vera"));
        dlg.close();
    }

    void optionsShowAndHideTheAddress()
    {
        TdlgLogOn dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const int closedHeight = dlg.height();
        auto* options = child<QPushButton>(&dlg, "sbOptions");
        QTest::mouseClick(options, Qt::LeftButton);
        QVERIFY(child<QWidget>(&dlg, "pnAddress")->isVisible());
        QCOMPARE(options->text(), QString("Настройка <<"));
        // QTRY waits for the height, which may change after the click returns. Closing the panel
        // must bring back exactly the first height.
        QTRY_VERIFY(dlg.height() > closedHeight);
        QTest::mouseClick(options, Qt::LeftButton);
        QVERIFY(!child<QWidget>(&dlg, "pnAddress")->isVisible());
        QCOMPARE(options->text(), QString("Настройка >>"));
        QTRY_COMPARE(dlg.height(), closedHeight);
        dlg.close();
    }

    void okWritesTrimmedValues()
    {
        TdlgLogOn dlg;
        child<QLineEdit>(&dlg, "eLogin")->setText("  operator ");
        child<QComboBox>(&dlg, "eHost")->setEditText(" db.local ");
        // OK is called directly, without showing the dialog.
        dlg.sbOKClick();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.login(), QString("  operator ")); // sent to the server as typed
        QSettings s = userSettings();
        // The stored values are trimmed while login() keeps the spaces, and the connection subkey
        // is named by the trimmed address.
        QCOMPARE(s.value("Login").toString(), QString("operator"));
        QCOMPARE(s.value("Host").toString(), QString("db.local"));
        QCOMPARE(s.value("CONNECTIONS/db.local/Login").toString(), QString("operator"));
        QCOMPARE(s.value("CONNECTIONS/db.local/Host").toString(), QString("db.local"));
        const QString env =
            SettingsSandbox::readText(m_settings->path() + "/user/environment.d/ostrak.conf");
        // OK also writes the address to an environment file under the sandbox's user folder.
        QCOMPARE(env, QString("OSAGENT_ADDR=db.local\n"));
    }

    void savedAddressComesBackInTheList_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("plain address") << "db.local";
        // QSettings treats '/' and '\' in keys as separators. These rows check that an address
        // holding them still comes back as one list entry with its own login.
        QTest::newRow("service after a slash") << "db.local:1521/ORCL";
        QTest::newRow("several slashes") << "10.0.0.5:1521/scan/test";
        QTest::newRow("backslash") << "db.local\\ORCL";
    }
    void savedAddressComesBackInTheList()
    {
        QFETCH(QString, address);
        storeConnection("srv-old", "srv-old", "anna");
        {
            TdlgLogOn dlg;
            child<QLineEdit>(&dlg, "eLogin")->setText("boris");
            child<QComboBox>(&dlg, "eHost")->setEditText(address);
            dlg.sbOKClick();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        TdlgLogOn again;
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        auto* eHost = child<QComboBox>(&again, "eHost");
        QStringList listed;
        for (int i = 0; i < eHost->count(); ++i)
            listed << eHost->itemText(i);
        listed.sort();
        // The list is sorted because its order is not part of the check.
        QCOMPARE(listed, (QStringList{address, "srv-old"}));
        QCOMPARE(eHost->currentText(), address);
        // Each address keeps its own login.
        eHost->setCurrentIndex(eHost->findText("srv-old"));
        QCOMPARE(again.login(), QString("anna"));
        eHost->setCurrentIndex(eHost->findText(address));
        QCOMPARE(again.login(), QString("boris"));
        again.close();
    }

    void loginWithoutAddressGoesIntoTheConnectionsKeyItself()
    {
        {
            TdlgLogOn dlg;
            child<QLineEdit>(&dlg, "eLogin")->setText("anna");
            dlg.sbOKClick();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        QSettings s = userSettings();
        QCOMPARE(s.value("Login").toString(), QString("anna"));
        // An empty address names no subkey, so the login lands directly under CONNECTIONS with an
        // empty Host. The next window lists nothing but still takes the top-level login.
        QCOMPARE(s.value("CONNECTIONS/Login").toString(), QString("anna"));
        QCOMPARE(s.value("CONNECTIONS/Host").toString(), QString(""));
        TdlgLogOn again;
        QCOMPARE(child<QComboBox>(&again, "eHost")->count(), 0);
        QCOMPARE(again.login(), QString("anna"));
    }

    void unchangedOkWritesNothing()
    {
        {
            QSettings s = userSettings();
            s.setValue("Login", "anna");
            s.setValue("Host", "srv");
        }
        // OK with the stored values unchanged must leave the file byte for byte the same and
        // create no environment file.
        const QString before = SettingsSandbox::readText(m_settings->userFile());
        TdlgLogOn dlg;
        dlg.sbOKClick();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(SettingsSandbox::readText(m_settings->userFile()), before);
        QVERIFY(!QFile::exists(m_settings->path() + "/user/environment.d/ostrak.conf"));
        // The saved texts follow what was written, so a second OK writes nothing either.
        child<QLineEdit>(&dlg, "eLogin")->setText("boris");
        dlg.sbOKClick();
        QFile::remove(m_settings->userFile());
        // The file was removed after boris was written, so this third OK with nothing changed must
        // not bring it back.
        dlg.sbOKClick();
        QVERIFY(!QFile::exists(m_settings->userFile()));
    }

    void writeFailureKeepsTheWindowOpen()
    {
        // A file where the settings folder belongs: nothing can be written, even by root.
        SettingsSandbox::writeText(m_settings->path() + "/user/OSTRAK", "not a folder");
        MessageBoxRecorder boxes;
        TdlgLogOn dlg;
        dlg.show();
        child<QLineEdit>(&dlg, "eLogin")->setText("boris");
        dlg.sbOKClick();
        QVERIFY(dlg.isVisible());
        // A failed write shows an error box, leaves the window open and keeps the result Rejected.
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // The logon window gives the program its first title, which boxes carry.
        QCOMPARE(boxes.shown().value(0).title, QString("Ostrak"));
        QVERIFY(boxes.takeOnlyText().startsWith("Ошибка при записи в реестр:\r\n"));
        dlg.close();
    }

    void oldWindowsPublishesInAutoexec()
    {
        const QString autoexec = m_settings->path() + "/autoexec.bat";
        SettingsSandbox::writeText(autoexec, "@ECHO OFF\r\n");
        MessageBoxRecorder boxes;
        // Passing false and a batch path makes OK add the address to that file.
        TdlgLogOn dlg(nullptr, AddressPublishing{false, autoexec});
        dlg.show();
        child<QComboBox>(&dlg, "eHost")->setEditText("srv");
        dlg.sbOKClick();
        // The machine must restart: the window closes with Cancel.
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(!dlg.isVisible());
        QCOMPARE(boxes.takeOnlyText(),
                 QString("Для работы программы необходимо перезагрузить компьютер."));
        QVERIFY(SettingsSandbox::readText(autoexec).contains("SET OSAGENT_ADDR=srv\r\n"));
        // The per-user value was written before; the connection was not.
        QSettings s = userSettings();
        QCOMPARE(s.value("Host").toString(), QString("srv"));
        QVERIFY(!s.contains("CONNECTIONS/srv/Host"));
    }

    void oldWindowsWithoutAutoexecShowsTheFileError()
    {
        MessageBoxRecorder boxes;
        TdlgLogOn dlg(nullptr, AddressPublishing{false, m_settings->path() + "/missing.bat"});
        dlg.show();
        child<QComboBox>(&dlg, "eHost")->setEditText("srv");
        dlg.sbOKClick();
        QVERIFY(dlg.isVisible());
        // A missing batch file is reported with the file error, and the window stays open. The
        // recorder must hold only this box.
        QVERIFY(boxes.takeOnlyText().startsWith("Ошибка при изменении файла autoexec.bat\r\n"));
        dlg.close();
    }

    void enterAcceptsAndEscapeCancels()
    {
        TdlgLogOn dlg;
        // The zero timer runs once the modal loop of exec is going. QTRY waits until the dialog is
        // the active modal widget before typing.
        QTimer::singleShot(0, [] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            auto* edit = child<QLineEdit>(QApplication::activeModalWidget(), "eLogin");
            QTest::keyClicks(edit, "anna");
            // Return in the login field accepts the dialog, as the result of exec shows.
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        QCOMPARE(dlg.login(), QString("anna"));

        QTimer::singleShot(0, [] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
        });
        // The same dialog is opened again, and Escape rejects it.
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    }
};

SCAN_TEST_CLASS(TestLogOn)
#include "tst_LogOn.moc"
