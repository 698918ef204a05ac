#include "composition/DocumentLock.h"

#include "common/MessageBoxes.h"
#include "db/Error.h"
#include "db/Query.h"
#include "log/LogFile.h"

#include <QThread>

using db::DataType;
using db::Direction;

namespace {

// The document id is the program's own number: it is pasted into the texts.
const db::Statement LockRequest{
    QStringLiteral("LockRequest"),
    QStringLiteral(
        "begin\n"
        ":lock_result := dbms_lock.request(id=>:ID,timeout=>0,release_on_commit=>true);\n"
        "end;"),
    QStringLiteral(
        "select dbms_lock.request(id=>:ID,timeout=>0,release_on_commit=>true) as lock_result"),
    {{QStringLiteral("lock_result"), DataType::Float, Direction::Out},
     {QStringLiteral("ID"), DataType::Substitution}}};

const db::Statement LockInfo{
    QStringLiteral("LockInfo"),
    QStringLiteral("begin\n"
                   ":info_res := get_locked_doc_by_id(doc_id$ => :ID);\n"
                   "end;"),
    QStringLiteral("select get_locked_doc_by_id(doc_id$ => :ID) as info_res"),
    {{QStringLiteral("info_res"), DataType::String, Direction::Out},
     {QStringLiteral("ID"), DataType::Substitution}}};

constexpr int BusyRetries = 5;
constexpr int HolderRounds = 2;
constexpr unsigned long BusyPauseMs = 20;

} // namespace

DocumentLock::DocumentLock(db::Session& session) : m_session(session) {}

int DocumentLock::LockDocument(qint64 documentId)
{
    const QString id = QString::number(documentId);
    int lockResult = 0;
    QString holder;
    try {
        // One statement object per call, its text replaced for the second statement.
        db::Query q(m_session);
        const auto run = [&q, &id](const db::Statement& statement, const QString& variable) {
            q.prepare(statement);
            q.setVariable(QStringLiteral("ID"), id);
            q.execute();
            return q.getVariable(variable);
        };
        const auto request = [&run] {
            return run(LockRequest, QStringLiteral("lock_result")).asInteger();
        };
        // Every holder of the program keeps a lock only for the moment of one change: a
        // refusal is asked again a few times before it counts.
        const auto requestPatiently = [&request] {
            int result = request();
            for (int retry = 0; result == 1 && retry < BusyRetries; ++retry) {
                QThread::msleep(BusyPauseMs);
                result = request();
            }
            return result;
        };
        lockResult = requestPatiently();
        if (lockResult > 1)
            holder = run(LockInfo, QStringLiteral("info_res")).asString();
        // The holder may let go between the refusal and the question who it is (the server
        // then names nobody): the holder is asked for, then the lock once more, so that the
        // refusal reported names a holder that outlasted the question.
        for (int round = 0; lockResult == 1 && round < HolderRounds; ++round) {
            holder = run(LockInfo, QStringLiteral("info_res")).asString();
            lockResult = requestPatiently();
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
