#include "frame/SessionSaving.h"

#include "common/MessageBoxes.h"
#include "common/UnsavedChanges.h"
#include "db/Session.h"

#include <QAction>

SessionSaving::SessionSaving(db::Session& session, UnsavedChanges& changes, QAction* aSave,
                             QObject* parent)
    : QObject(parent), m_session(session), m_changes(changes)
{
    connect(aSave, &QAction::triggered, this, &SessionSaving::aSaveExecute);
    connect(&changes, &UnsavedChanges::savedChanged, aSave,
            [aSave](bool saved) { aSave->setEnabled(!saved); });
}

void SessionSaving::aSaveExecute()
{
    m_session.commit();
    m_changes.markSaved();
}

bool SessionSaving::confirmClose()
{
    if (m_changes.saved())
        return true;
    switch (AskYesNoCancel(QStringLiteral("Сохранить изменения?"))) {
    case QMessageBox::Yes:
        aSaveExecute();
        return true;
    case QMessageBox::No:
        m_session.rollback();
        return true;
    default:
        return false;
    }
}
