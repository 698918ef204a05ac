/*
 * Sets a named status event on a document through one server statement that looks up the document
 * kind and the event kind by name before setting the status; SetStatus binds the variables,
 * executes, commits and turns any database error into a report and false.
 */
#include "output/DocumentStatus.h"

#include "db/Session.h"
#include "log/StatementFailure.h"

using db::DataType;

namespace {

const db::Statement QSetStatusText{
    QStringLiteral("QSetStatus"),
    QStringLiteral("declare \n"
                   "  STATUS_ID$ NUMBER;\n"
                   "  DOCKIND_ID$ NUMBER;\n"
                   "BEGIN\n"
                   "  DOCKIND_ID$ := get_dockindstree_id(:KIND_NAME);\n"
                   "  STATUS_ID$ := get_docevent_kind_id(DOCKIND_ID$, :EVENT_NAME);\n"
                   "  SET_STATUS(DOCUMENT_ID$ => :DOCUMENT_ID, DOCEVENTKIND_ID$ => STATUS_ID$, "
                   "WITH_FUNCTIONS$ => TRUE);\n"
                   "end;"),
    QStringLiteral("select SET_STATUS(DOCUMENT_ID$ => :DOCUMENT_ID, DOCEVENTKIND_ID$ => "
                   "get_docevent_kind_id(get_dockindstree_id(:KIND_NAME), :EVENT_NAME), "
                   "WITH_FUNCTIONS$ => TRUE)"),
    {{QStringLiteral("KIND_NAME"), DataType::String},
     {QStringLiteral("EVENT_NAME"), DataType::String},
     {QStringLiteral("DOCUMENT_ID"), DataType::Integer}}};

} // namespace

DocumentStatus::DocumentStatus(db::Session& session)
    : m_session(session), QSetStatus(session, QSetStatusText)
{
}

bool DocumentStatus::SetStatus(qint64 documentId, const QString& kindName, const QString& eventName,
                               OnFailure onFailure)
{
    try {
        // Closing first resets the query if an earlier call threw before reaching its closing
        // step.
        QSetStatus.close();
        QSetStatus.setVariable(QStringLiteral("DOCUMENT_ID"), documentId);
        QSetStatus.setVariable(QStringLiteral("EVENT_NAME"), eventName);
        QSetStatus.setVariable(QStringLiteral("KIND_NAME"), kindName);
        QSetStatus.execute();
        // The commit sits inside the try, so a failed commit takes the same path as a refused
        // statement.
        m_session.commit();
        QSetStatus.close();
        return true;
    } catch (const db::Error& error) {
        if (onFailure == OnFailure::RollBack)
            m_session.rollback();
        ReportFailure(error, QStringLiteral("Ошибка при установке статуса ") + error.message(),
                      QStringLiteral("QSetStatus : "));
        return false;
    }
}
