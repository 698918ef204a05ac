/*
 * Opens the item editor TfrmPosition for one item and saves what the operator changed. EditCode by
 * barcode reads the item by barcode and saves its edits unchanged; EditCode by id also gives the
 * editor the status and work mode, corrects the status sent, may replace the barcode, composes the
 * note and shows the saved values in the focused row. Every save goes through save, which takes
 * the document lock, reads the item again to spot a change made meanwhile, then updates and
 * commits. A read run through RunReported that returns false ends the edit.
 */
#include "composition/ItemParamsOperations.h"

#include "common/FeatureContext.h"
#include "common/MessageBoxes.h"
#include "common/StringTools.h"
#include "common/UnsavedChanges.h"
#include "common/WorkModeSource.h"
#include "composition/CompositionPage.h"
#include "composition/DocumentLock.h"
#include "composition/TfrmPosition.h"
#include "db/Session.h"
#include "log/StatementFailure.h"

namespace {

const QString ReadFailed = QStringLiteral("Ошибка при получении данных по услуге!");
const QString LogPrefix = QStringLiteral("EditCode : ");
const QString NotAccepted =
    QStringLiteral("Модификации не в статусе принят - запрещены(счет выставлен)!");

const QString ChangedMeanwhile = QStringLiteral("Позицию уже изменил другой пользователь.\r\n"
                                                "Изменения не сохранены: откройте позицию снова.");

// The values a save sends, as read; the prices and names are not sent.
bool SameSavedValues(const ItemParams& a, const ItemParams& b)
{
    // A difference in any one of these fields makes save refuse.
    return a.type_usl == b.type_usl && a.chip == b.chip && a.box == b.box && a.recl == b.recl &&
           a.note == b.note && a.status == b.status && a.pre_reclamation == b.pre_reclamation &&
           a.responce == b.responce && a.reason == b.reason && a.concurent == b.concurent &&
           a.is_full == b.is_full && a.is_work_before == b.is_work_before;
}

// The note of a list-path save: the automatic text, a comma and the operator's note.
QString ComposedNote(const QString& autoNotes, const QString& note)
{
    // Examples: ("A", "") gives "A"; ("", "n") gives "n"; ("A", "n") gives "A,n".
    if (autoNotes.isEmpty())
        return note;
    if (note.isEmpty())
        return autoNotes;
    return autoNotes + u',' + note;
}

// The service cell of a saved item; each rule replaces the text of the one before.
QString ServiceCell(const ItemParams& params, const QString& serviceShort)
{
    // Example with short name "S": recl 1, chip 1, box 0 gives "S +ЧИП", the reclamation prefix
    // lost; chip 1 and box 1 give "S +ЧИП+КОР".
    QString text = serviceShort;
    if (params.recl == 1)
        text = QStringLiteral("Рекламация ") + serviceShort;
    if (params.chip == 1)
        text = serviceShort + QStringLiteral(" +ЧИП");
    if (params.box == 1)
        text = serviceShort + QStringLiteral(" +КОР");
    if (params.chip == 1 && params.box == 1)
        text = serviceShort + QStringLiteral(" +ЧИП+КОР");
    return text;
}

} // namespace

ItemParamsOperations::ItemParamsOperations(db::Session& session, const FeatureContext& context,
                                           CompositionPage& page, DocumentLock& lock)
    : m_session(session), m_window(context.window), m_workMode(context.workMode),
      m_changes(context.unsavedChanges), m_lists(context.logonLists), m_page(page), m_lock(lock),
      m_server(session)
{
}

void ItemParamsOperations::EditCode(const QString& barcode)
{
    TfrmPosition editor(m_session, m_lists, m_window);
    ItemParams params;
    int found = -1;
    if (!RunReported(ReadFailed, LogPrefix,
                     [&] { found = m_server.readByBarcode(barcode, params); }))
        return;
    // 0 means found; any other value means the barcode is unknown.
    if (found != 0) {
        ShowInfo(QStringLiteral("Код ") + barcode + QStringLiteral(" не найден!"));
        return;
    }
    // This path gives the editor neither the status nor the work mode: it never checks
    // the reclamation on closing and never asks for a new barcode.
    editor.setZakazId(params.id_zakaz);
    editor.LoadHistory();
    editor.applyParams(params);
    if (!confirmed(editor))
        return;
    // The status is the one read before editing, checked only after the operator pressed OK.
    if (params.status != StatusAccepted) {
        ShowWarning(NotAccepted);
        return;
    }
    int result = 0;
    // An empty status in collectParams sends no status change; params, as read, is the base that
    // save compares against.
    if (!save(params, editor.collectParams(QString()), result))
        return;
    // Marked unsaved even when the server reported an error.
    if (result < 0)
        ShowError(QStringLiteral("Ошибка при изменении данных"));
    m_changes.markUnsaved();
}

void ItemParamsOperations::EditCode(qint64 itemId)
{
    TfrmPosition editor(m_session, m_lists, m_window);
    editor.setZakazId(itemId);
    editor.setWorkMode(m_workMode.workMode());
    editor.LoadHistory();
    ItemParams params;
    int found = -1;
    if (!RunReported(ReadFailed, LogPrefix, [&] { found = m_server.readById(itemId, params); }))
        return;
    // An item the server does not know opens with its history only; OK then refuses.
    if (found == 0) {
        editor.setStatus(params.status);
        editor.applyParams(params);
    }
    if (!confirmed(editor))
        return;

    // A return or a rejection saved with "Нет" goes back to accepted.
    QString status = found == 0 ? params.status : QString();
    QString sentStatus;
    // Example: a read status of StatusReturn sets both to StatusAccepted, so the check passes and
    // the editor's values go out as accepted; for accepted or created items sentStatus stays
    // empty.
    if (status == StatusReturn || status == StatusRejected)
        status = sentStatus = StatusAccepted;
    if (status != StatusAccepted && status != StatusCreated) {
        ShowWarning(NotAccepted);
        m_changes.markUnsaved();
        return;
    }
    ItemParams changed = editor.collectParams(sentStatus);
    // A box item needs its barcode replaced first; a failed replacement ends the edit before the
    // save.
    if (changed.box == 1 && !replaceBarcode(itemId, editor.barCode()))
        return;
    changed.note = ComposedNote(editor.autoNotes(), changed.note);
    int result = 0;
    // The comparison base is params as read when the editor opened, not the edited values.
    if (!save(params, changed, result))
        return;
    if (result < 0)
        ShowError(QStringLiteral("Ошибка при изменении данных"));
    else
        showSaved(changed, editor.serviceShort());
    m_changes.markUnsaved();
}

bool ItemParamsOperations::confirmed(TfrmPosition& editor)
{
    return editor.exec() == QDialog::Accepted;
}

bool ItemParamsOperations::replaceBarcode(qint64 itemId, const QString& newBarcode)
{
    // The old barcode comes from the focused row, empty when no row is focused.
    const ScanItem* focused = m_page.focusedItem();
    const QString oldBarcode = focused ? focused->barcode : QString();
    // The barcode is checked before the lock, so a bad one takes no lock.
    if (!IsDigitsOrBlanks(newBarcode)) {
        ShowError(QStringLiteral("Неверный штрих код для замены: ") + oldBarcode +
                  QStringLiteral(" -->") + newBarcode);
        return false;
    }
    if (m_lock.LockDocument(itemId) != 0)
        return false;
    int result = 0;
    try {
        result = m_server.replaceBarcode(itemId, oldBarcode, newBarcode);
        // Committing here releases the lock, so save takes it again on its own.
        m_session.commit();
    } catch (const db::Error& e) {
        m_session.rollback();
        ReportFailure(e, QStringLiteral("Ошибка при изменении штрих-кода!") + e.message(),
                      QStringLiteral("Ошибка при изменении штрих-кода : "));
        return false;
    }
    if (result < 0) {
        ShowError(QStringLiteral("Ошибка при изменении штрих-кода"));
        // A negative server result is shown but still returns true, so EditCode goes on with the
        // save.
        return true;
    }
    // The row shows the new barcode once the server holds it.
    const int row = m_page.focusedRow();
    if (row >= 0)
        m_page.model().updateRow(row, [&newBarcode](ScanItem& item) { item.barcode = newBarcode; });
    return true;
}

bool ItemParamsOperations::save(const ItemParams& read, const ItemParams& params, int& result)
{
    // Locked by the item's id from the edited values.
    if (m_lock.LockDocument(params.id_zakaz) != 0)
        return false;
    try {
        // Another workstation may have saved the item while the editor was open: saving
        // over it would undo that change unseen.
        ItemParams current;
        // An item no longer found skips the comparison and goes straight to the update.
        if (m_server.readById(params.id_zakaz, current) == 0 && !SameSavedValues(current, read)) {
            // Rolling back before the box releases the lock, so nobody else waits while the
            // warning is open.
            m_session.rollback();
            ShowWarning(ChangedMeanwhile);
            return false;
        }
        result = m_server.update(params);
        // The result is taken before the commit, which also releases the lock.
        m_session.commit();
        return true;
    } catch (const db::Error& e) {
        m_session.rollback();
        // Any failure here, the second read included, is reported with the read message.
        ReportFailure(e, ReadFailed, LogPrefix);
        return false;
    }
}

void ItemParamsOperations::showSaved(const ItemParams& params, const QString& serviceShort)
{
    const int row = m_page.focusedRow();
    if (row < 0)
        return;
    m_page.model().updateRow(row, [&](ScanItem& item) {
        item.shotName = ServiceCell(params, serviceShort);
        // Only a return or a rejection changes the status cell; any other status keeps what the
        // row shows.
        if (params.status == StatusReturn)
            item.status = QStringLiteral("Возврат");
        else if (params.status == StatusRejected)
            item.status = QStringLiteral("Брак");
    });
}
