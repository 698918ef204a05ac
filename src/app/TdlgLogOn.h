#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Where the logon window publishes a changed server address.
struct AddressPublishing
{
    // True: the per-user environment store (UserEnvironment); false: autoexecPath.
    bool userEnvironmentStore = true;
    QString autoexecPath = QStringLiteral("c:\\autoexec.bat");
};

// The logon window: login, password and (behind "Настройка >>") the server address.
// It remembers the last login and the addresses with their logins in the per-user
// settings. Accepted (OK) or rejected (Cancel); on a settings failure it stays open.
class TdlgLogOn : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgLogOn(QWidget* parent = nullptr, AddressPublishing publishing = {});

    QString login() const;
    QString password() const;

    void sbOKClick();
    void sbCancelClick();
    void sbOptionsClick();

protected:
    void showEvent(QShowEvent* event) override;

public slots:
    void reject() override;

private:
    void buildUi();
    void FormCreate();
    void eHostPropertiesChange(const QString& text);
    bool saveLogin(const QString& login, const QString& address);
    // Returns false when the window must stay open or was closed with Cancel.
    bool saveAddress(const QString& login, const QString& address);

    AddressPublishing m_publishing;
    QString FSavedLogin;
    QString FSavedHost;
    QStringList FHostLogins;

    QLabel* lblVersion = nullptr;
    QLineEdit* eLogin = nullptr;
    QLineEdit* ePassword = nullptr;
    QWidget* pnAddress = nullptr;
    QComboBox* eHost = nullptr;
    QPushButton* sbOK = nullptr;
    QPushButton* sbCancel = nullptr;
    QPushButton* sbOptions = nullptr;
};
