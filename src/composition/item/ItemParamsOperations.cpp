#include "composition/item/ItemParamsOperations.h"

#include "common/FeatureContext.h"
#include "common/MessageBoxes.h"
#include "common/StringTools.h"
#include "common/UnsavedChanges.h"
#include "common/WorkModeSource.h"
#include "composition/CompositionPage.h"
#include "composition/DocumentLock.h"
#include "composition/item/TfrmPosition.h"
#include "db/Session.h"
#include "log/StatementFailure.h"

#include <optional>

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
    return a.type_usl == b.type_usl && a.chip == b.chip && a.box == b.box && a.recl == b.recl &&
           a.note == b.note && a.status == b.status && a.pre_reclamation == b.pre_reclamation &&
           a.responce == b.responce && a.reason == b.reason && a.concurent == b.concurent &&
           a.is_full == b.is_full && a.is_work_before == b.is_work_before;
}

// The note of a list-path save: the automatic text, a comma and the operator's note.
QString ComposedNote(const QString& autoNotes, const QString& note)
{
    if (autoNotes.isEmpty())
        return note;
    if (note.isEmpty())
        return autoNotes;
    return autoNotes + u',' + note;
}

// The service cell of a saved item; each rule replaces the text of the one before.
QString ServiceCell(const ItemParams& params, const QString& serviceShort)
{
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
    if (found != 0) {
        ShowInfo(QStringLiteral("Код ") + barcode + QStringLiteral(" не найден!"));
        return;
    }
    // What a save is checked against is read as the save reads it, by the item's id: the
    // barcode's read may format a value otherwise.
    std::optional<ItemParams> opened;
    if (!RunReported(ReadFailed, LogPrefix, [&] { opened = readSaved(params.id_zakaz); }))
        return;
    // This path gives the editor neither the status nor the work mode: it never checks
    // the reclamation on closing and never asks for a new barcode.
    editor.setZakazId(params.id_zakaz);
    editor.LoadHistory();
    editor.applyParams(params);
    if (!confirmed(editor))
        return;
    if (params.status != StatusAccepted) {
        ShowWarning(NotAccepted);
        return;
    }
    int result = 0;
    if (!save(opened, editor.collectParams(QString()), std::nullopt, result))
        return;
    if (result < 0)
        ShowError(QStringLiteral("Ошибка при изменении данных"));
    m_changes.markUnsaved();
}

bool ItemParamsOperations::EditCode(qint64 itemId)
{
    m_stale = false;
    TfrmPosition editor(m_session, m_lists, m_window);
    editor.setZakazId(itemId);
    editor.setWorkMode(m_workMode.workMode());
    editor.LoadHistory();
    ItemParams params;
    int found = -1;
    if (!RunReported(ReadFailed, LogPrefix, [&] { found = m_server.readById(itemId, params); }))
        return true;
    // An item the server does not know opens with its history only; OK then refuses. The
    // row of an item that is gone has no place in the list.
    if (found == 0) {
        editor.setStatus(params.status);
        editor.applyParams(params);
    } else {
        m_stale = true;
    }
    if (!confirmed(editor))
        return !m_stale;

    // A return or a rejection saved with "Нет" goes back to accepted.
    QString status = found == 0 ? params.status : QString();
    QString sentStatus;
    if (status == StatusReturn || status == StatusRejected)
        status = sentStatus = StatusAccepted;
    if (status != StatusAccepted && status != StatusCreated) {
        ShowWarning(NotAccepted);
        m_changes.markUnsaved();
        return !m_stale;
    }
    ItemParams changed = editor.collectParams(sentStatus);
    std::optional<QString> newBarcode;
    if (changed.box == 1) {
        newBarcode = editor.barCode();
        if (!IsDigitsOrBlanks(*newBarcode)) {
            ShowError(QStringLiteral("Неверный штрих код для замены: ") + focusedBarcode() +
                      QStringLiteral(" -->") + *newBarcode);
            return true;
        }
    }
    changed.note = ComposedNote(editor.autoNotes(), changed.note);
    int result = 0;
    if (!save(found == 0 ? std::optional(params) : std::nullopt, changed, newBarcode, result))
        return !m_stale;
    if (result < 0)
        ShowError(QStringLiteral("Ошибка при изменении данных"));
    else
        showSaved(changed, editor.serviceShort());
    m_changes.markUnsaved();
    return true;
}

bool ItemParamsOperations::confirmed(TfrmPosition& editor)
{
    return editor.exec() == QDialog::Accepted;
}

std::optional<ItemParams> ItemParamsOperations::readSaved(qint64 itemId)
{
    ItemParams read;
    if (m_server.readById(itemId, read) != 0)
        return std::nullopt;
    return read;
}

bool ItemParamsOperations::save(const std::optional<ItemParams>& opened, const ItemParams& params,
                                const std::optional<QString>& newBarcode, int& result)
{
    const qint64 itemId = params.id_zakaz;
    if (m_lock.LockDocument(itemId) != 0)
        return false;
    // Everything or nothing: the check, the barcode replacement and the parameters are one
    // transaction, committed at the end.
    try {
        // Another workstation may have saved the item while the editor was open: saving
        // over it would undo that change unseen.
        const std::optional<ItemParams> current = opened ? readSaved(itemId) : std::nullopt;
        if (current && !SameSavedValues(*current, *opened)) {
            m_session.rollback();
            m_stale = true;
            ShowWarning(ChangedMeanwhile);
            return false;
        }
    } catch (const db::Error& e) {
        saveFailed(e, ReadFailed, LogPrefix);
        return false;
    }
    int replaced = 0;
    if (newBarcode) {
        try {
            replaced = m_server.replaceBarcode(itemId, focusedBarcode(), *newBarcode);
        } catch (const db::Error& e) {
            saveFailed(e, QStringLiteral("Ошибка при изменении штрих-кода!") + e.message(),
                       QStringLiteral("Ошибка при изменении штрих-кода : "));
            return false;
        }
    }
    try {
        result = m_server.update(params);
        m_session.commit();
    } catch (const db::Error& e) {
        saveFailed(e, ReadFailed, LogPrefix);
        return false;
    }
    if (newBarcode && replaced < 0) {
        // The server kept the old barcode; the parameters are saved.
        ShowError(QStringLiteral("Ошибка при изменении штрих-кода"));
    } else if (newBarcode) {
        // The row shows the new barcode once the server holds it.
        const int row = m_page.focusedRow();
        if (row >= 0)
            m_page.model().updateRow(row,
                                     [&newBarcode](ScanItem& item) { item.barcode = *newBarcode; });
    }
    return true;
}

QString ItemParamsOperations::focusedBarcode() const
{
    const ScanItem* focused = m_page.focusedItem();
    return focused ? focused->barcode : QString();
}

void ItemParamsOperations::saveFailed(const db::Error& error, const QString& text,
                                      const QString& logPrefix)
{
    m_session.rollback();
    ReportFailure(error, text, logPrefix);
    if (!error.isConnectionFailure())
        m_stale = true;
}

void ItemParamsOperations::showSaved(const ItemParams& params, const QString& serviceShort)
{
    const int row = m_page.focusedRow();
    if (row < 0)
        return;
    m_page.model().updateRow(row, [&](ScanItem& item) {
        item.shotName = ServiceCell(params, serviceShort);
        if (params.status == StatusReturn)
            item.status = QStringLiteral("Возврат");
        else if (params.status == StatusRejected)
            item.status = QStringLiteral("Брак");
    });
}
