#include "composition/DocumentLock.h"

#include "common/MessageBoxes.h"
#include "db/Error.h"
#include "db/Query.h"
#include "log/LogFile.h"

using db::DataType;
using db::Direction;

DocumentLock::DocumentLock(db::Session& session)
    : m_session(session)
{
}

int DocumentLock::LockDocument(qint64 documentId)
{
    // The id is the program's own number, so it may go into the text.
    const QString id = QString::number(documentId);
    int lockResult = 0;
    QString holder;
    try {
        db::Query q(m_session);
        q.declareVariable(QStringLiteral("lock_result"), DataType::Float, Direction::Out);
        q.setText(QStringLiteral("begin\n:lock_result := dbms_lock.request(id=>") + id +
                      QStringLiteral(",timeout=>0,release_on_commit=>true);\nend;"),
                  QStringLiteral("select dbms_lock.request(id=>") + id +
                      QStringLiteral(",timeout=>0,release_on_commit=>true) as lock_result"));
        q.execute();
        lockResult = q.getVariable(QStringLiteral("lock_result")).asInteger();
        if (lockResult > 0) {
            q.clear();
            q.declareVariable(QStringLiteral("info_res"), DataType::String, Direction::Out);
            q.setText(QStringLiteral("begin\n:info_res := get_locked_doc_by_id(doc_id$ => ") + id +
                          QStringLiteral(");\nend;"),
                      QStringLiteral("select get_locked_doc_by_id(doc_id$ => ") + id +
                          QStringLiteral(") as info_res"));
            q.execute();
            holder = q.getVariable(QStringLiteral("info_res")).asString();
        }
    } catch (const db::Error& e) {
        WriteLog(QStringLiteral("Error during LockDocument : ") + e.message(), u'?');
        return -201;
    }

    switch (lockResult) {
    case 0:
    case 4: // this session holds it already
        return 0;
    case 1:   // another session holds it
    case 2: { // deadlock
        const QString text =
            QStringLiteral("Документ редактируется другим пользователем.\r\n") + holder;
        ShowWarning(text);
        WriteLog(text, u'?');
        return lockResult;
    }
    case 3:
        WriteLog(QStringLiteral("ошибка параметра при установке блокировки"), u'?');
        return 3;
    case 5:
        WriteLog(QStringLiteral("ошибка при блокировке"), u'?');
        return 5;
    default:
        return lockResult;
    }
}
