#include "composition/DocumentLock.h"

#include "common/MessageBoxes.h"
#include "db/Error.h"
#include "db/Query.h"
#include "log/LogFile.h"

using db::DataType;
using db::Direction;

DocumentLock::DocumentLock(db::Session& session) : m_session(session) {}

int DocumentLock::LockDocument(qint64 documentId)
{
    // The id is the program's own number, so it may go into the text.
    const QString id = QString::number(documentId);
    int lockResult = 0;
    QString holder;
    try {
        db::Query q(m_session);
        // A block that sets one out-variable; the call reads the same for both servers.
        const auto run = [&q](const QString& variable, DataType type, const QString& call) {
            q.clear();
            q.declareVariable(variable, type, Direction::Out);
            q.setText(QStringLiteral("begin\n:") + variable + QStringLiteral(" := ") + call +
                          QStringLiteral(";\nend;"),
                      QStringLiteral("select ") + call + QStringLiteral(" as ") + variable);
            q.execute();
            return q.getVariable(variable);
        };
        lockResult = run(QStringLiteral("lock_result"), DataType::Float,
                         QStringLiteral("dbms_lock.request(id=>") + id +
                             QStringLiteral(",timeout=>0,release_on_commit=>true)"))
                         .asInteger();
        if (lockResult > 0)
            holder = run(QStringLiteral("info_res"), DataType::String,
                         QStringLiteral("get_locked_doc_by_id(doc_id$ => ") + id + u')')
                         .asString();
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
