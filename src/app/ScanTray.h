#pragma once

#include <QObject>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

// The tray icon: it shows whether the database session is open, and its menu brings the
// window to the front, opens the log viewer and ends the program.
class ScanTray : public QObject
{
    Q_OBJECT

public:
    // aProtocol opens the log viewer; the menu is the only place it is reached from.
    ScanTray(QAction* aProtocol, QWidget* window);
    ~ScanTray() override;

    void SetTrayState(bool connected);
    bool connected() const { return m_connected; }
    QString hint() const;
    void setHint(const QString& hint);
    void show();
    QMenu* menu() const { return pmTray; }

signals:
    void N4Click();     // "Активизировать"
    void N3Click();     // "Завершение работы"
    void tiTrayClick(); // a click on the icon

private:
    QSystemTrayIcon* tiTray;
    QMenu* pmTray;
    bool m_connected = false;
};
