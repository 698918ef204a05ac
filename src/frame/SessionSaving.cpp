/*
 * Commits or rolls back the session for the save action and the close question, and keeps aSave
 * enabled exactly while UnsavedChanges reports unsaved work.
 */
#include "frame/SessionSaving.h"

#include "common/MessageBoxes.h"
#include "common/UnsavedChanges.h"
#include "db/Error.h"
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

bool SessionSaving::aSaveExecute()
{
    try {
        m_session.commit();
    } catch (const db::Error& e) {
        ShowError(e.operatorMessage());
        return false;
    }
    // Marked saved only after the commit returns; a thrown db::Error skips this, so the changes
    // stay unsaved.
    m_changes.markSaved();
    return true;
}

bool SessionSaving::confirmClose()
{
    // Nothing unsaved: the window closes without asking.
    if (m_changes.saved())
        return true;
    switch (AskYesNoCancel(QStringLiteral("Сохранить изменения?"))) {
    case QMessageBox::Yes:
        return aSaveExecute();
    case QMessageBox::No:
        try {
            // A successful rollback closes without markSaved.
            m_session.rollback();
        } catch (const db::Error& e) {
            ShowError(e.operatorMessage());
            return false;
        }
        return true;
    // Cancel, or a box closed another way, keeps the window open.
    default:
        return false;
    }
}
