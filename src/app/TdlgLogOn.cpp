/*
 * Logon dialog that prefills the login and the server address from the per-user settings and, on
 * OK, saves whichever of the two changed before it accepts. FormCreate loads the CONNECTIONS
 * sub-keys into the address list, with a parallel list of their logins, so picking a listed
 * address fills in its login. FSavedLogin and FSavedHost hold the values last loaded or written. A
 * changed address is also published to the per-user environment or to an autoexec.bat file, as
 * AddressPublishing selects.
 */
#include "app/TdlgLogOn.h"

#include "app/AutoexecBat.h"
#include "app/ProgramInfo.h"
#include "app/RegistryStore.h"
#include "app/UserEnvironment.h"
#include "common/MessageBoxes.h"
#include "common/ProgramTitle.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kConnections = QStringLiteral("CONNECTIONS");

QString connectionKey(const QString& address)
{
    // An empty address maps to the CONNECTIONS key itself. Any other address becomes a sub-key
    // named through RegistryStore::keyName, so each address keeps its own login.
    return address.isEmpty() ? kConnections : kConnections + u'/' + RegistryStore::keyName(address);
}

QString registryErrorText(const std::exception& e)
{
    return QStringLiteral("Ошибка при записи в реестр:\r\n") + QString::fromStdString(e.what());
}

} // namespace

TdlgLogOn::TdlgLogOn(QWidget* parent, AddressPublishing publishing)
    : QDialog(parent), m_publishing(std::move(publishing))
{
    // FormCreate fills widgets that buildUi creates, so it must run second.
    buildUi();
    FormCreate();
}

void TdlgLogOn::buildUi()
{
    setObjectName(QStringLiteral("dlgLogOn"));
    setWindowTitle(QStringLiteral("Вход в систему"));

    auto* pnLogo = new QWidget(this);
    pnLogo->setObjectName(QStringLiteral("pnLogo"));
    auto* imgLogo = new QLabel(pnLogo);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(ProgramLogo());
    lblVersion = new QLabel(QStringLiteral("Версия: "), pnLogo);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    auto* logoLayout = new QVBoxLayout(pnLogo);
    logoLayout->addWidget(imgLogo, 0, Qt::AlignCenter);
    logoLayout->addWidget(lblVersion, 0, Qt::AlignRight);

    auto* pnUserAndPass = new QWidget(this);
    pnUserAndPass->setObjectName(QStringLiteral("pnUserAndPass"));
    eLogin = new QLineEdit(pnUserAndPass);
    eLogin->setObjectName(QStringLiteral("eLogin"));
    ePassword = new QLineEdit(pnUserAndPass);
    ePassword->setObjectName(QStringLiteral("ePassword"));
    ePassword->setEchoMode(QLineEdit::Password);
    auto* userForm = new QFormLayout(pnUserAndPass);
    userForm->addRow(QStringLiteral("Пользователь"), eLogin);
    userForm->addRow(QStringLiteral("Пароль"), ePassword);

    pnAddress = new QWidget(this);
    pnAddress->setObjectName(QStringLiteral("pnAddress"));
    eHost = new QComboBox(pnAddress);
    eHost->setObjectName(QStringLiteral("eHost"));
    eHost->setEditable(true);
    eHost->setCompleter(nullptr);
    // Typed addresses are not added as items, which keeps the items index-aligned with
    // FHostLogins.
    eHost->setInsertPolicy(QComboBox::NoInsert);
    eHost->setMinimumWidth(200);
    auto* addressForm = new QFormLayout(pnAddress);
    addressForm->addRow(QStringLiteral("Адрес сервера"), eHost);

    auto* pnButtons = new QWidget(this);
    pnButtons->setObjectName(QStringLiteral("pnButtons"));
    sbOK = new QPushButton(QStringLiteral("ОК"), pnButtons);
    sbOK->setObjectName(QStringLiteral("sbOK"));
    sbOK->setDefault(true);
    sbCancel = new QPushButton(QStringLiteral("Отмена"), pnButtons);
    sbCancel->setObjectName(QStringLiteral("sbCancel"));
    // With autoDefault off, Enter still goes to OK while Cancel or Options has the focus.
    sbCancel->setAutoDefault(false);
    sbOptions = new QPushButton(QStringLiteral("&Настройка >>"), pnButtons);
    sbOptions->setObjectName(QStringLiteral("sbOptions"));
    sbOptions->setAutoDefault(false);
    auto* buttons = new QHBoxLayout(pnButtons);
    buttons->addWidget(sbOK);
    buttons->addWidget(sbCancel);
    buttons->addStretch();
    buttons->addWidget(sbOptions);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnLogo);
    layout->addWidget(pnUserAndPass);
    layout->addWidget(pnAddress);
    layout->addWidget(pnButtons);
    // The window sizes itself to its visible panels.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(eLogin, ePassword);

    // Enter presses OK (the default button), Esc and the close button run Cancel.
    connect(sbOK, &QPushButton::clicked, this, &TdlgLogOn::sbOKClick);
    connect(sbCancel, &QPushButton::clicked, this, &TdlgLogOn::sbCancelClick);
    connect(sbOptions, &QPushButton::clicked, this, &TdlgLogOn::sbOptionsClick);
    connect(eHost, &QComboBox::editTextChanged, this, &TdlgLogOn::eHostPropertiesChange);
}

void TdlgLogOn::FormCreate()
{
    SetProgramTitle(QStringLiteral("Ostrak"));
    // Appends to the caption that buildUi set, so a second run would append the version again.
    lblVersion->setText(lblVersion->text() + ProgramVersionText());
    pnAddress->hide();
    sbOptions->setText(QStringLiteral("Настройка >>"));

    eHost->clear();
    FHostLogins.clear();
    const RegistryStore user(RegistryStore::Root::CurrentUser);
    // Sub-keys without a Host are skipped, so the items and FHostLogins stay aligned by index. A
    // missing Login stores an empty string rather than leaving a gap.
    for (const QString& name : user.subKeys(kConnections)) {
        const QString key = kConnections + u'/' + name;
        const auto host = user.value(key, QStringLiteral("Host"));
        if (!host)
            continue;
        eHost->addItem(*host);
        FHostLogins.append(user.value(key, QStringLiteral("Login")).value_or(QString()));
    }
    // No item is selected. The current address comes from the root Host value below, or stays
    // empty.
    eHost->setCurrentIndex(-1);
    eHost->setEditText(QString());
    if (user.keyExists(QString())) {
        if (const auto login = user.value(QString(), QStringLiteral("Login")))
            eLogin->setText(*login);
        // Setting the text emits editTextChanged. When the address matches a listed one,
        // eHostPropertiesChange replaces the login just read with that address's stored login.
        if (const auto host = user.value(QString(), QStringLiteral("Host")))
            eHost->setEditText(*host);
    }
    // The baseline that sbOKClick compares with, taken after both fields are filled, so an
    // untouched OK writes nothing.
    FSavedLogin = eLogin->text();
    FSavedHost = eHost->currentText();
}

QString TdlgLogOn::login() const
{
    return eLogin->text();
}

QString TdlgLogOn::password() const
{
    return ePassword->text();
}

void TdlgLogOn::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A remembered login puts the cursor straight into the password field.
    if (eLogin->text().isEmpty())
        eLogin->setFocus();
    else
        ePassword->setFocus();
}

void TdlgLogOn::reject()
{
    sbCancelClick();
}

void TdlgLogOn::sbCancelClick()
{
    // Calls the base class directly, because calling reject here would re-enter this dialog's
    // override.
    QDialog::reject();
}

void TdlgLogOn::sbOptionsClick()
{
    const bool show = !pnAddress->isVisible();
    pnAddress->setVisible(show);
    sbOptions->setText(show ? QStringLiteral("Настройка <<") : QStringLiteral("Настройка >>"));
}

void TdlgLogOn::eHostPropertiesChange(const QString& text)
{
    // Only an exact match fills the login, so a partly typed address leaves the login as it is.
    const int index = eHost->findText(text, Qt::MatchExactly);
    if (index >= 0 && index < FHostLogins.size())
        eLogin->setText(FHostLogins[index]);
}

void TdlgLogOn::sbOKClick()
{
    const QString login = eLogin->text();
    const QString address = eHost->currentText();
    if (address == FSavedHost && login == FSavedLogin) {
        accept();
        return;
    }
    // The comparison uses the raw texts but the saves get trimmed values. A failed login save
    // returns with the dialog still open and skips the address save. For example, when only the
    // login changed, saveLogin alone runs.
    if (login != FSavedLogin && !saveLogin(login.trimmed(), address.trimmed()))
        return;
    if (address != FSavedHost && !saveAddress(login.trimmed(), address.trimmed()))
        return;
    accept();
}

bool TdlgLogOn::saveLogin(const QString& login, const QString& address)
{
    const RegistryStore user(RegistryStore::Root::CurrentUser);
    try {
        // The login is written as the root default and, together with the address, under that
        // address's connection key, so the list offers the pair next time.
        user.writeValue(QString(), QStringLiteral("Login"), login);
        user.writeValue(connectionKey(address), QStringLiteral("Login"), login);
        user.writeValue(connectionKey(address), QStringLiteral("Host"), address);
    } catch (const RegistryStore::WriteError& e) {
        ShowError(registryErrorText(e));
        return false;
    }
    FSavedLogin = eLogin->text();
    return true;
}

bool TdlgLogOn::saveAddress(const QString& login, const QString& address)
{
    const RegistryStore user(RegistryStore::Root::CurrentUser);
    try {
        user.writeValue(QString(), QStringLiteral("Host"), address);
        if (m_publishing.userEnvironmentStore) {
            UserEnvironment::setValue(QStringLiteral("OSAGENT_ADDR"), address);
        } else {
            try {
                const QString folder =
                    QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + u'/');
                // A positive result means the file was changed and the machine must restart. The
                // dialog is closed through the base reject, so the logon loop sees a cancel, and
                // the connection keys below are not written.
                if (AutoexecBat(m_publishing.autoexecPath).publishAddress(address, folder) > 0) {
                    ShowInfo(
                        QStringLiteral("Для работы программы необходимо перезагрузить компьютер."));
                    QDialog::reject();
                    return false;
                }
            } catch (const AutoexecBat::Error& e) {
                ShowError(QStringLiteral("Ошибка при изменении файла autoexec.bat\r\n") +
                          QString::fromStdString(e.what()));
                return false;
            }
        }
        user.writeValue(connectionKey(address), QStringLiteral("Login"), login);
        user.writeValue(connectionKey(address), QStringLiteral("Host"), address);
    } catch (const std::runtime_error& e) {
        ShowError(registryErrorText(e));
        return false;
    }
    // Like FSavedLogin, this is set only after every write succeeded, so the next OK tries again
    // after a failure.
    FSavedHost = eHost->currentText();
    return true;
}
