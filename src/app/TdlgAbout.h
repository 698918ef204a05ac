#pragma once

#include "app/WorkstationInfo.h"

#include <QPointer>
#include <QWidget>

class QLabel;

// The start-up picture: logo, version, facts about the workstation and the user who is
// trying to log on. Borderless and not modal; closing it only hides it.
class TdlgAbout : public QWidget
{
    Q_OBJECT

public:
    explicit TdlgAbout(QWidget* parent = nullptr);

    // The logon window, shown with the picture while start-up lasts: the two are placed so
    // that neither hides the other (StartUpPlacement). Without one the picture is centred.
    void setCompanion(QWidget* logon) { m_companion = logon; }
    // Places the picture and the logon window again, now that a window manager may have
    // framed the picture.
    void placeCompanion();

    // Fills the window and shows it, fully painted before returning. An empty user hides
    // the user rows.
    void ShowAbout(const QString& user, const QString& role, const QString& department,
                   const WorkstationInfo& workstation = WorkstationInfo::current());

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* lblVersion = nullptr;
    QLabel* lNetUser = nullptr;
    QLabel* lOwner = nullptr;
    QLabel* lMem = nullptr;
    QWidget* pnUserInfo = nullptr;
    QLabel* lblUser = nullptr;
    QLabel* lblRole = nullptr;
    QLabel* lblDepartment = nullptr;
    QPointer<QWidget> m_companion;
};
