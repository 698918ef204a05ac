#pragma once

#include <QtGlobal>

namespace db {
class Session;
}

// The server-side lock of a document before it is changed: exclusive, keyed by the
// document's id, taken without waiting and released by the session's next commit or
// rollback. So a change made under it must be committed or rolled back at once.
class DocumentLock
{
public:
    explicit DocumentLock(db::Session& session);

    // 0 when this session holds the lock (newly taken or already held); anything else
    // means the caller must not go on. Another holder gets a warning naming it (1, 2);
    // technical refusals are only logged (3, 5, other codes, and -201 when the request
    // itself failed).
    int LockDocument(qint64 documentId);

private:
    db::Session& m_session;
};
