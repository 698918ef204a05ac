/*
 * Helpers for the waybill output tests. Some read the server's state from the test database: a
 * document's status, an order's waybill lines and a line's count. Others read the same data from
 * the WaybillPage model, so the two can be compared. The rest drive the main window: open an
 * order's waybills, click a quantity cell to get its editor, type into it, let events settle, and
 * collect the message boxes that were shown.
 */
#include "OutputTestHelpers.h"

#include "common/MessageBoxes.h"
#include "common/ScanListView.h"
#include "frame/TFrmScan.h"
#include "output/CalcEdit.h"
#include "output/WaybillModel.h"
#include "output/WaybillPage.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QTest>

QString ServerStatus(const TestDatabase& db, qint64 documentId)
{
    return db.scalar(QStringLiteral("select documents.status_of(%1)").arg(documentId));
}

QStringList ServerLines(const TestDatabase& db, qint64 orderId)
{
    // The columns come in the same order as the fields ListedLines joins. coalesce turns a null
    // count into empty text.
    return db.query(QStringLiteral("select id_nakl_ch, id_nakl, tovar_type, tovar_name, "
                                   "coalesce(cnt::text, '') "
                                   "from appl_scaner.get_scan_nakl_list(%1)")
                        .arg(orderId));
}

// Each line becomes lineId|waybillId|type|name|count.
QStringList ListedLines(const WaybillPage& page)
{
    QStringList rows;
    const WaybillModel& model = page.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        const WaybillLine& l = model.row(row);
        rows << QStringList{QString::number(l.lineId), QString::number(l.waybillId), l.type, l.name,
                            l.count}
                    .join(u'|');
    }
    return rows;
}

// The number is read through the model's display data, so it is what the list shows, not a
// WaybillLine field.
QStringList ListedLineNumbers(const WaybillPage& page)
{
    QStringList numbers;
    const WaybillModel& model = page.model();
    for (int row = 0; row < model.rowCount(); ++row)
        numbers << model.index(row, WaybillModel::tlRashodNum).data().toString();
    return numbers;
}

QString ServerCount(const TestDatabase& db, qint64 lineId)
{
    return db.scalar(QStringLiteral("select documents.get_num(%1, 'COUNT')").arg(lineId));
}

// Short-circuits: the action is triggered only if the order opened. The result is true only if the
// waybills page is then active.
bool OpenWaybills(MainWindowFixture& f, int mode, const QString& order)
{
    return f.openOrder(mode, order) && TriggerAction(&f.window(), QStringLiteral("aGetNaklList")) &&
           f.activePage() == ScanPage::Waybills;
}

CalcEdit* ClickQuantity(MainWindowFixture& f, int row)
{
    auto& list = f.child<ScanListView>(QStringLiteral("tlRashod"));
    const QModelIndex cell = list.model()->index(row, WaybillModel::tlRashodCount);
    // Clicks the centre of the count cell as the view draws it, then returns that cell's editor
    // widget. The result is null if there is no widget or it is not a CalcEdit.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(cell).center());
    return qobject_cast<CalcEdit*>(list.indexWidget(cell));
}

// The editor must not be null. Selecting all makes the typed text replace the old value, an empty
// text deletes it, and Return commits.
void TypeQuantity(CalcEdit* editor, const QString& text)
{
    editor->selectAll();
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// A second pass gives events posted during the first pass a chance to be handled too.
void SettleEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Each box becomes "kind: first line of its text", in the order the recorder returns them.
QStringList BoxFirstLines(MessageBoxRecorder& boxes)
{
    QStringList lines;
    for (const ShownBox& box : boxes.takeShown())
        lines << QString::fromLatin1(BoxKindName(box.kind)) + QStringLiteral(": ") +
                     box.text.section(u'\n', 0, 0);
    return lines;
}
