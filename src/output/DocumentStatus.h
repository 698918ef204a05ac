#pragma once

#include "db/Query.h"

#include <QString>

namespace db {
class Session;
}

// Sets a status event on a document, with what the status brings with it on the server,
// and commits. Orders and waybills both change status this way.
class DocumentStatus
{
public:
    // What a failed change does to the session's transaction besides undoing itself.
    enum class OnFailure
    {
        RollBack, // also ends the document lock the change was made under
        Keep,
    };

    explicit DocumentStatus(db::Session& session);

    // True when the change is committed. A refused change or a failed commit shows
    // "Ошибка при установке статуса " with the server's text and is logged; false then.
    bool SetStatus(qint64 documentId, const QString& kindName, const QString& eventName,
                   OnFailure onFailure);

private:
    db::Session& m_session;
    db::Query QSetStatus;
};
