/*
 * Deletes the focused composition item on the server and drops its row. aDeleteExecute picks one
 * of two statements by the row's newBarcode flag; both run through deleteItem, which takes the
 * item's document lock, executes, commits and records in m_refused whether the server refused. The
 * row is removed only after a successful delete, and the list is repainted, renumbered and focused
 * whatever happened.
 */
#include "composition/ItemDeletion.h"

#include "common/UnsavedChanges.h"
#include "composition/CompositionPage.h"
#include "composition/DocumentLock.h"
#include "db/Session.h"
#include "log/StatementFailure.h"

namespace {

// Deletes only the item's document: used for items whose barcode the server already knew.
const db::Statement QDelDocText{
    QStringLiteral("QDelDoc"),
    QStringLiteral("begin\n"
                   " DOCUMENTS.DOCF_DELETE_2(:doc_id, TRUE, FALSE);\n"
                   "end;"),
    QStringLiteral("select DOCUMENTS.DOCF_DELETE_2(:doc_id, TRUE, FALSE)"),
    {{QStringLiteral("DOC_ID"), db::DataType::Integer}}};

// Used for items added with a new barcode: the references are removed before the document.
const db::Statement QDelWithCodeText{
    QStringLiteral("QDelWithCode"),
    QStringLiteral("begin\n"
                   " delete_all_refs_and_documents(:doc_id,'ZAKAZ-REF-PRODUCTS','ZAKAZ'); \n"
                   " DOCUMENTS.DOCF_DELETE_2(:doc_id, TRUE, FALSE);\n"
                   "end;"),
    // The references go first: materialized keeps the order of the two calls.
    QStringLiteral("with refs as materialized (select delete_all_refs_and_documents("
                   ":doc_id,'ZAKAZ-REF-PRODUCTS','ZAKAZ')) "
                   "select DOCUMENTS.DOCF_DELETE_2(:doc_id, TRUE, FALSE) from refs"),
    {{QStringLiteral("DOC_ID"), db::DataType::Integer}}};

} // namespace

ItemDeletion::ItemDeletion(db::Session& session, CompositionPage& page, DocumentLock& lock,
                           UnsavedChanges& changes)
    : m_session(session), m_page(page), m_lock(lock), m_changes(changes),
      QDelDoc(session, QDelDocText), QDelWithCode(session, QDelWithCodeText)
{
}

bool ItemDeletion::aDeleteExecute()
{
    // Reset so the return value tells about this call only; with no focused row nothing is deleted
    // and true is returned.
    m_refused = false;
    m_page.suspendListUpdates(true);
    const int row = m_page.focusedRow();
    if (row >= 0) {
        const ScanItem& item = m_page.model().row(row);
        const int result = item.newBarcode == 1 ? DeleteWithCode(item.id) : DeleteZakaz(item.id);
        // Only 0 comes back on success; -100 keeps the row in the list.
        if (result >= 0)
            m_page.model().removeAt(row);
    }
    m_page.suspendListUpdates(false);
    m_page.Renumber();
    m_page.focusList();
    return !m_refused;
}

int ItemDeletion::DeleteZakaz(qint64 itemId)
{
    return deleteItem(QDelDoc, itemId, QStringLiteral("DeleteZakaz : "));
}

int ItemDeletion::DeleteWithCode(qint64 itemId)
{
    return deleteItem(QDelWithCode, itemId, QStringLiteral("DeleteWithCode : "));
}

int ItemDeletion::deleteItem(db::Query& statement, qint64 itemId, const QString& logPrefix)
{
    // The lock is keyed by the item's id, not the order's. A refused lock leaves m_refused false,
    // so aDeleteExecute still returns true.
    if (m_lock.LockDocument(itemId) != 0)
        return -100;
    try {
        statement.close();
        statement.setVariable(QStringLiteral("DOC_ID"), itemId);
        statement.execute();
        m_session.commit();
        // Marked unsaved only once the commit has succeeded.
        m_changes.markUnsaved();
        statement.close();
        return 0;
    } catch (const db::Error& e) {
        m_session.rollback();
        ReportFailure(e, e.operatorMessage(), logPrefix);
        // A lost connection does not count as a refusal by the server.
        m_refused = !e.isConnectionFailure();
        return -100;
    }
}
