#pragma once

#include <QObject>

class QAction;
class UnsavedChanges;

namespace db {
class Session;
}

// Saving the session's changes: aSave (F2) commits, and closing the main window with unsaved
// changes asks "Сохранить изменения?".
class SessionSaving : public QObject
{
    Q_OBJECT

public:
    SessionSaving(db::Session& session, UnsavedChanges& changes, QAction* aSave,
                  QObject* parent = nullptr);

    // Commits the session; no unsaved changes afterwards. A commit the server refuses is
    // shown, and the changes stay counted as unsaved (false).
    bool aSaveExecute();
    // The close question: Yes saves, No rolls back, Cancel keeps the window open (false).
    // A save or rollback that fails is shown and keeps the window open too.
    bool confirmClose();

private:
    db::Session& m_session;
    UnsavedChanges& m_changes;
};
