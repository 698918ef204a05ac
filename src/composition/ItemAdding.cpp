/*
 * Adds an item to the opened order in one or two server calls. AddItem first calls AddBarcode with
 * no nomenclature; a known barcode gets an item id at once and its names come from
 * CompositionOperations::GetNomList, while -1 sends the barcode to the nomenclature picker and
 * then into a second AddBarcode with the picked id. A row is appended to the page's model only
 * when the barcode is not listed yet; in processing mode a listed one is focused and its item
 * information opened instead. Each AddBarcode takes the order's document lock and commits right
 * after its statement, which releases the lock.
 */
#include "composition/ItemAdding.h"

#include "common/MessageBoxes.h"
#include "common/UnsavedChanges.h"
#include "composition/CompositionOperations.h"
#include "composition/CompositionPage.h"
#include "composition/DocumentLock.h"
#include "composition/TfrmNewPosition.h"
#include "db/Error.h"
#include "db/Session.h"
#include "log/LogFile.h"

using db::DataType;
using db::Direction;

namespace {

// BARCODE$ is in and out: the barcode the server returns is the one shown in an error box. The
// variables list also drives AddBarcode's clearing of every variable before a call.
const db::Statement OAddBarcodeText{
    QStringLiteral("OAddBarcode"),
    QStringLiteral("begin\n"
                   "  -- Call the function\n"
                   "  :result := appl_scaner.add_barcode(id_order_usl$ => :id_order_usl$,\n"
                   "                                     barcode$ => :barcode$,\n"
                   "                                     id_nom$ => :id_nom$,\n"
                   "                                     err$ => :err$);\n"
                   "end;"),
    QStringLiteral("select * from appl_scaner.add_barcode(id_order_usl$ => :id_order_usl$, "
                   "barcode$ => :barcode$, id_nom$ => :id_nom$)"),
    {{QStringLiteral("RESULT"), DataType::Integer, Direction::Out},
     {QStringLiteral("ID_ORDER_USL$"), DataType::Integer},
     {QStringLiteral("BARCODE$"), DataType::String, Direction::InOut},
     {QStringLiteral("ID_NOM$"), DataType::Integer},
     {QStringLiteral("ERR$"), DataType::String, Direction::Out}}};

// List updates resume however AddItem's steps are left.
class SuspendedList
{
public:
    // The list stays frozen from here until the destructor, on every return path out of AddItem's
    // block.
    explicit SuspendedList(CompositionPage& page) : m_page(page)
    {
        m_page.suspendListUpdates(true);
    }
    ~SuspendedList() { m_page.suspendListUpdates(false); }
    SuspendedList(const SuspendedList&) = delete;
    SuspendedList& operator=(const SuspendedList&) = delete;

private:
    CompositionPage& m_page;
};

} // namespace

ItemAdding::ItemAdding(db::Session& session, CompositionPage& page, DocumentLock& lock,
                       CompositionOperations& operations, TfrmNewPosition& picker,
                       UnsavedChanges& changes)
    : m_session(session), m_page(page), m_lock(lock), m_operations(operations), m_picker(picker),
      m_changes(changes), OAddBarcode(session, OAddBarcodeText)
{
}

int ItemAdding::listedRow(const QString& barcode) const
{
    if (barcode.trimmed().isEmpty())
        return -1;
    return m_page.model().barcodeRow(barcode);
}

void ItemAdding::AddItem(qint64 orderId, const QString& barcode, bool inProcessing)
{
    // Set only when the block got as far as the listing check; it is used after the block so that
    // the list is repainted before the item information opens.
    int listed = -1;
    {
        const SuspendedList suspended(m_page);
        int result = AddBarcode(orderId, barcode, 0);
        const bool newBarcode = result == -1;
        // 0 (a repeat or a refused lock) and anything below -1, -100 included, end the add; only
        // an item id or -1 go on.
        if (result == 0 || result < -1)
            return;
        ScanItem item;
        if (newBarcode) {
            const std::optional<NomenclatureRow> picked = m_picker.pick(barcode);
            // A cancelled pick makes no second call.
            if (!picked)
                return;
            result = AddBarcode(orderId, barcode, picked->id);
            // The second call must give an item id; -1 again ends the add as well.
            if (result <= 0)
                return;
            item.nom = picked->name;
            item.types = picked->type;
            item.brend = picked->brand;
        } else {
            // GetNomList's result is not checked: after a failure the row is still added with
            // whatever names the item holds.
            m_operations.GetNomList(result, item.nom, item.types, item.brend);
        }
        // A blank barcode gives -1, so every item without a barcode is appended. Example: "  "
        // trims to empty, so no lookup is made.
        listed = listedRow(barcode);
        if (listed < 0) {
            item.id = result;
            item.barcode = barcode;
            item.status = QStringLiteral("создан");
            // The new row takes the memo's current text as its note, which tlZakazListChangeNode
            // then leaves in the memo.
            item.note = m_page.note();
            // ItemDeletion reads this flag: 1 makes it delete through DeleteWithCode.
            item.newBarcode = newBarcode ? 1 : 0;
            m_page.model().append(item);
            // With n rows after the append, row n-1 is the new one.
            m_page.focusRow(m_page.model().rowCount() - 1);
            m_changes.markUnsaved();
            m_page.Renumber();
        }
    }
    // Outside processing mode a barcode already listed adds no row and opens nothing.
    if (listed >= 0 && inProcessing) {
        m_page.focusRow(listed);
        if (m_itemInformation)
            m_itemInformation();
    }
}

int ItemAdding::AddBarcode(qint64 orderId, const QString& barcode, qint64 nomenclatureId)
{
    // A refused lock returns 0 like a repeat; LockDocument has already warned or logged.
    if (m_lock.LockDocument(orderId) != 0)
        return 0;
    try {
        // Closing and clearing every declared variable keeps values of the previous call, such as
        // ERR$, out of this one.
        OAddBarcode.close();
        for (const db::Statement::Declared& variable : OAddBarcodeText.variables)
            OAddBarcode.setVariable(variable.name, QVariant());
        OAddBarcode.setVariable(QStringLiteral("ID_ORDER_USL$"), orderId);
        OAddBarcode.setVariable(QStringLiteral("BARCODE$"),
                                barcode.trimmed().isEmpty() ? QStringLiteral("0") : barcode);
        OAddBarcode.setVariable(QStringLiteral("ID_NOM$"), nomenclatureId);
        OAddBarcode.execute();
        // The commit releases the document lock; it comes before the result is read, so a refused
        // result is committed too.
        m_session.commit();
        const int result = OAddBarcode.getVariable(QStringLiteral("RESULT")).asInteger();
        const QString returned = OAddBarcode.getVariable(QStringLiteral("BARCODE$")).asString();
        if (result == 0) {
            ShowWarning(QStringLiteral("Повторный ввод штрих-кода для данной заявки"));
            return 0;
        }
        const QString error = OAddBarcode.getVariable(QStringLiteral("ERR$")).asString();
        // The error box needs both a server text and a result below -1; -1 never shows one.
        if (!error.trimmed().isEmpty() && result < -1) {
            ShowError(QStringLiteral("Штрих-код= ") + returned + QStringLiteral(" :") + error);
            WriteLog(QStringLiteral("AddBarcode.Ввод= ") + barcode + QStringLiteral(" Order_id:") +
                     QString::number(orderId));
            WriteLog(QStringLiteral("AddBarcode.Штрих-код= ") + returned + QStringLiteral(" :") +
                     error);
        }
        OAddBarcode.close();
        return result;
    } catch (const db::Error& e) {
        // The rollback also releases the lock; -100 makes AddItem stop.
        m_session.rollback();
        WriteLog(QStringLiteral("AddBarcode : ") + e.message());
        return -100;
    }
}
