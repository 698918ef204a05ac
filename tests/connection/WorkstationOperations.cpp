/*
 * Builds the table of workstation operations that connection tests run. Each WorkstationOperation
 * gives a name and four steps: a setup that brings the window to its starting point, the action,
 * and two checks. The first check is for an action that did not take effect, the second for one
 * that did. Several actions call w.midway() from a scripted dialog, so whatever it stands for
 * falls inside the action. Workstation::before carries a snapshot from setup that the checks
 * compare against. Operation looks an entry up by name.
 */
#include "WorkstationOperations.h"

#include "CompositionTestHelpers.h"
#include "ItemParamsTestHelpers.h"
#include "OutputTestHelpers.h"

#include "common/ScanListView.h"
#include "common/TitleBar.h"
#include "common/WorkMode.h"
#include "composition/CompositionPage.h"
#include "composition/NomenclatureModel.h"
#include "db/Error.h"
#include "frame/TFrmScan.h"
#include "orders/OrderListPage.h"
#include "output/OutputFeature.h"
#include "output/WaybillPage.h"
#include "output/labels/DocumentPreview.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScriptedDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>

namespace {

using demo::Administration;
using demo::Delta;
using demo::Epsilon;
using demo::School;
// Known is a barcode the server has. Unknown is one it lacks, so scanning it opens the picker
// frmNewPosition.
const QString Known = QStringLiteral("701700000101");
const QString Unknown = QStringLiteral("701799900001");
// Items of Delta (in processing): one whose parameters are saved, one whose housing is
// replaced (the window asks for the new barcode).
const QString Saved = QStringLiteral("701700000009");
const QString Rehoused = QStringLiteral("701700000011");
// The barcode scanned into the change dialog in place of Rehoused.
const QString NewBarcode = QStringLiteral("701700000099");
// The Administration item that the deletion operation targets.
const QString Deleted = QStringLiteral("701700000004");

CompositionPage& Page(Workstation& w)
{
    return w.f.child<CompositionPage>("tsZakaz");
}

// Types the code into the list and presses Return, as the scanner input would.
void Scan(Workstation& w, const QString& code)
{
    auto& list = w.f.child<ScanListView>("tlZakazList");
    list.setFocus();
    QTest::keyClicks(&list, code);
    QTest::keyClick(&list, Qt::Key_Return);
}

// The listed orders' names.
QStringList ListedOrders(Workstation& w)
{
    QStringList names;
    const OrderListModel& model = w.f.child<OrderListPage>("tsApplay").model();
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.order(row).name;
    return names;
}

// The composition row of the item: "barcode|service", empty when not listed.
QString ListedRow(Workstation& w, qint64 itemId)
{
    // shotName is the service part of the "barcode|service" row.
    for (const ScanItem& item : Page(w).model().rows()) {
        if (item.id == itemId)
            return item.barcode + u'|' + item.shotName;
    }
    return {};
}

void VerifyListShowsTheServer(Workstation& w, const QString& order)
{
    QCOMPARE(ListedItems(Page(w)), ServerItems(w.db, OrderId(w.db, order)));
}

// Setup for operations that start from the window as it opened.
void Nothing(Workstation&) {}

// The order list, loaded on entering its page.
void EnterOrderList(Workstation& w)
{
    w.f.applyWorkMode(wmReception);
}
void OrderListNotEntered(Workstation& w)
{
    // A failed entry leaves the Begin page showing.
    QCOMPARE(w.f.activePage(), ScanPage::Begin);
}
void OrderListShown(Workstation& w)
{
    QCOMPARE(w.f.activePage(), ScanPage::Orders);
    QVERIFY(ListedOrders(w).contains(Administration));
}

// The order list reloaded by aRefresh, and the order search.
void ShowOrderList(Workstation& w)
{
    QVERIFY(w.f.applyWorkMode(wmReception));
}
void RefreshOrderList(Workstation& w)
{
    w.f.child<QPushButton>("bRefresh").click();
}
void SearchOrders(Workstation& w)
{
    // The script runs when FrmSearchText opens: midway first, then "Школа%" as the filter.
    // SchoolFound expects that filter to list School alone.
    ScriptedDialog entry("FrmSearchText", [&w](QWidget* dialog) {
        w.midway();
        Child<QLineEdit>(dialog, "SText").setText(QStringLiteral("Школа%"));
        Child<QPushButton>(dialog, "btnFilterOk").click();
    });
    QVERIFY(TriggerAction(&w.f.window(), "aFindOrder"));
    // Fails if the search dialog never opened.
    QVERIFY(entry.ran());
}
// A failed load lists nothing rather than orders it did not read.
void NoOrdersListed(Workstation& w)
{
    QCOMPARE(ListedOrders(w), QStringList());
}
void SchoolFound(Workstation& w)
{
    QCOMPARE(ListedOrders(w), QStringList{School});
}

// Opening an order after another one was open.
void FocusAnotherOrder(Workstation& w)
{
    // School is opened first so its items fill the composition page. The order list is then shown
    // again with Administration focused.
    QVERIFY(w.f.openOrder(wmReception, School));
    QVERIFY(w.f.applyWorkMode(wmReception));
    QVERIFY(w.f.focusOrder(Administration));
}
void OpenFocusedOrder(Workstation& w)
{
    w.f.child<QPushButton>("btnZakazList").click();
}
// Whatever page shows, it lists no item of the order opened before, and names the order
// that could not be opened only over its items.
void NoOtherOrdersItems(Workstation& w)
{
    const QStringList school = ServerItems(w.db, OrderId(w.db, School));
    const QStringList listed = ListedItems(Page(w));
    for (const QString& item : listed)
        QVERIFY2(!school.contains(item), qPrintable(item));
    const QString title = w.f.child<TitleBar>("pnZakaz").text();
    if (listed != ServerItems(w.db, OrderId(w.db, Administration)))
        QVERIFY2(!title.contains(Administration), qPrintable(title));
}
void AdministrationShown(Workstation& w)
{
    QCOMPARE(w.f.activePage(), ScanPage::Composition);
    VerifyListShowsTheServer(w, Administration);
}

// The composition: refresh, delete, add.
void OpenAdministration(Workstation& w)
{
    QVERIFY(w.f.openOrder(wmReception, Administration));
}
void RefreshComposition(Workstation& w)
{
    QVERIFY(TriggerAction(&w.f.window(), "aRefresh"));
}
void AdministrationListed(Workstation& w)
{
    VerifyListShowsTheServer(w, Administration);
}
void CompositionRefreshed(Workstation& w)
{
    VerifyListShowsTheServer(w, Administration);
    // The status line confirms that the list was received, not just that the rows match.
    QCOMPARE(w.f.statusLine(), QString("Список картриджей получен"));
}
void FocusDeleted(Workstation& w)
{
    OpenAdministration(w);
    QVERIFY(FocusBarcode(Page(w), Deleted));
}
void DeleteFocused(Workstation& w)
{
    QVERIFY(TriggerAction(&w.f.window(), "aDelete"));
}
void StillListed(Workstation& w, const QString& barcode, bool listed)
{
    VerifyListShowsTheServer(w, Administration);
    // Counts listed "id|barcode" entries that contain "|barcode": one when listed, none when not.
    QCOMPARE(ListedItems(Page(w)).filter(u'|' + barcode).size(), listed ? 1 : 0);
}
void DeletedStays(Workstation& w)
{
    StillListed(w, Deleted, true);
}
void DeletedGone(Workstation& w)
{
    StillListed(w, Deleted, false);
}
void ScanKnown(Workstation& w)
{
    Scan(w, Known);
}
void KnownMissing(Workstation& w)
{
    StillListed(w, Known, false);
}
void KnownAdded(Workstation& w)
{
    StillListed(w, Known, true);
}
void ScanUnknownAndPick(Workstation& w)
{
    // After midway, row 5 of the picker's list is picked and confirmed.
    ScriptedDialog picker("frmNewPosition", [&w](QWidget* dialog) {
        w.midway();
        Child<ScanListView>(dialog, "tlNomList").focusRow(5);
        Child<QPushButton>(dialog, "btnOK").click();
    });
    Scan(w, Unknown);
    QVERIFY(picker.ran());
}
// The picker's list is searched on the server while it is open, then a row is picked.
void ScanUnknownSearchAndPick(Workstation& w)
{
    ScriptedDialog picker("frmNewPosition", [&w](QWidget* dialog) {
        w.midway();
        auto& list = Child<ScanListView>(dialog, "tlNomList");
        // A script for the search box that a letter key opens in the picker. Pressing H opens it,
        // and "HP%" filters the list before row 5 is picked.
        ScriptedDialog search("FrmSearchText", [](QWidget* entry) {
            Child<QLineEdit>(entry, "SText").setText(QStringLiteral("HP%"));
            Child<QPushButton>(entry, "btnFilterOk").click();
        });
        QTest::keyClick(&list, Qt::Key_H);
        QVERIFY(search.ran());
        list.focusRow(5);
        Child<QPushButton>(dialog, "btnOK").click();
    });
    Scan(w, Unknown);
    QVERIFY(picker.ran());
}
void UnknownMissing(Workstation& w)
{
    StillListed(w, Unknown, false);
}
void UnknownAdded(Workstation& w)
{
    StillListed(w, Unknown, true);
}

// The item editor: reading, saving, replacing the barcode.
void OpenDelta(Workstation& w)
{
    QVERIFY(w.f.openOrder(wmProcessing, Delta));
    const qint64 saved = ItemId(w.db, Saved);
    // A snapshot of the Saved item's server parameters and its listed row, compared later by
    // ItemUnchanged and ItemSaved.
    w.before = ServerParams(w.db, saved) + u'\n' + ListedRow(w, saved);
}
void ReadItem(Workstation& w)
{
    QVERIFY(FocusBarcode(Page(w), Saved));
    ScriptedDialog editor("frmPosition", [&w](QWidget* dialog) {
        // The editor's barcode is captured before the editor is cancelled.
        w.before = Child<QLineEdit>(dialog, "eBarCode").text();
        Child<QPushButton>(dialog, "bCancel").click();
    });
    // Cleared after the setup's snapshot so that EditorNotShown sees it empty unless the editor's
    // script ran.
    w.before.clear();
    QVERIFY(TriggerAction(&w.f.window(), "aaInfo"));
}
void EditorNotShown(Workstation& w)
{
    QCOMPARE(w.before, QString());
}
void EditorShown(Workstation& w)
{
    QCOMPARE(w.before, Saved);
}
void SaveItem(Workstation& w)
{
    QVERIFY(EditByList(w.f, Saved, [&w](QWidget* editor) {
        w.midway();
        Steps(QStringLiteral("8000000000057 8000000000101"))(editor);
    }));
}
QString SavedItem(Workstation& w)
{
    const qint64 saved = ItemId(w.db, Saved);
    return ServerParams(w.db, saved) + u'\n' + ListedRow(w, saved);
}
void ItemUnchanged(Workstation& w)
{
    QCOMPARE(SavedItem(w), w.before);
}
void ItemSaved(Workstation& w)
{
    QVERIFY(SavedItem(w) != w.before);
    // The saved row's service text gains "ЧИП", showing the list was reloaded from the saved
    // parameters.
    QVERIFY(ListedRow(w, ItemId(w.db, Saved)).contains(QStringLiteral("ЧИП")));
}
void OpenDeltaForReplacement(Workstation& w)
{
    QVERIFY(w.f.openOrder(wmProcessing, Delta));
    // Taken once and kept across calls, so later setups use the same item even after its barcode
    // was replaced.
    if (w.item == 0)
        w.item = ItemId(w.db, Rehoused);
}
void ReplaceBarcode(Workstation& w)
{
    ScriptedDialog change("FrmChangeBarCode", [&w](QWidget* dialog) {
        w.midway();
        // After midway, the new barcode is scanned into memScan and the dialog is confirmed.
        ScanInto(&Child<QWidget>(dialog, "memScan"), NewBarcode);
        Child<QPushButton>(dialog, "btnFilterOk").click();
    });
    QVERIFY(EditByList(w.f, Rehoused, Steps(QStringLiteral("8000000000101"))));
    QVERIFY(change.ran());
}
QString RehousedBarcode(Workstation& w)
{
    // The server's barcode and the listed one, one per line, so both must agree.
    return ServerBarcode(w.db, w.item) + u'\n' + ListedRow(w, w.item).section(u'|', 0, 0);
}
void BarcodeKept(Workstation& w)
{
    QCOMPARE(RehousedBarcode(w), Rehoused + u'\n' + Rehoused);
}
void BarcodeReplaced(Workstation& w)
{
    QCOMPARE(RehousedBarcode(w), NewBarcode + u'\n' + NewBarcode);
}

// The status button.
void OpenAdministrationForStatus(Workstation& w)
{
    OpenAdministration(w);
    // The order's status before the press, for StatusKept and StatusSet.
    w.before = ServerStatus(w.db, OrderId(w.db, Administration));
}
void PressStatus(Workstation& w)
{
    // Yes is queued for a question box that the press may show.
    w.boxes->queueAnswer(QMessageBox::Yes);
    w.f.child<QPushButton>("bStatus").click();
}
void StatusKept(Workstation& w)
{
    QCOMPARE(ServerStatus(w.db, OrderId(w.db, Administration)), w.before);
    QCOMPARE(w.f.activePage(), ScanPage::Composition);
    QVERIFY(w.f.statusLine() != QString("Статус оформлен установлен"));
}
void StatusSet(Workstation& w)
{
    QVERIFY(ServerStatus(w.db, OrderId(w.db, Administration)) != w.before);
    QCOMPARE(w.f.statusLine(), QString("Статус оформлен установлен"));
}

// Waybills: the list and a quantity.
void OpenEpsilon(Workstation& w)
{
    QVERIFY(w.f.openOrder(wmProcessed, Epsilon));
}
void ListWaybills(Workstation& w)
{
    QVERIFY(TriggerAction(&w.f.window(), "aGetNaklList"));
}
void WaybillsNotShown(Workstation& w)
{
    QCOMPARE(w.f.activePage(), ScanPage::Composition);
}
void WaybillsShown(Workstation& w)
{
    QCOMPARE(w.f.activePage(), ScanPage::Waybills);
    QCOMPARE(ListedLines(w.f.child<WaybillPage>("tsRashod")),
             ServerLines(w.db, OrderId(w.db, Epsilon)));
}
QString FirstQuantity(Workstation& w)
{
    // Row 0's server count and its listed count, trimmed, one per line.
    const WaybillLine& line = w.f.child<WaybillPage>("tsRashod").model().row(0);
    return ServerCount(w.db, line.lineId) + u'\n' + line.count.trimmed();
}
void OpenEpsilonWaybills(Workstation& w)
{
    QVERIFY(OpenWaybills(w.f, wmProcessed, Epsilon));
    w.before = FirstQuantity(w);
    // The first quantity must not already be 7, or QuantityKept and QuantitySaved could not be
    // told apart.
    QVERIFY(!w.before.startsWith(QStringLiteral("7\n")));
}
void TypeSeven(Workstation& w)
{
    CalcEdit* editor = ClickQuantity(w.f, 0);
    QVERIFY(editor);
    TypeQuantity(editor, QStringLiteral("7"));
    // Lets pending events run so the typed quantity has been handled before the checks.
    SettleEvents();
}
// The list shows what the server holds, not a quantity it did not take.
void QuantityKept(Workstation& w)
{
    QCOMPARE(FirstQuantity(w), w.before);
}
void QuantitySaved(Workstation& w)
{
    QCOMPARE(FirstQuantity(w), QString("7\n7"));
}

// Labels and the report.
void PrintLabels(Workstation& w)
{
    // As at start-up, an error the action leaves is the application's to show: for a lost
    // connection it shows nothing of its own.
    try {
        QVERIFY(TriggerAction(&w.f.window(), "aPrintEtik"));
    } catch (const db::Error& e) {
        // Only a connection failure may escape the action. Any other db::Error fails the test with
        // its message.
        QVERIFY2(e.isConnectionFailure(), qPrintable(e.message()));
    }
}
DocumentPreview* LabelPreview(Workstation& w)
{
    return w.f.window().findChild<DocumentPreview*>("fReportPreview");
}
void NoLabels(Workstation& w)
{
    DocumentPreview* preview = LabelPreview(w);
    QVERIFY(!preview || !preview->isVisible());
}
void LabelsShown(Workstation& w)
{
    DocumentPreview* preview = LabelPreview(w);
    QVERIFY(preview && preview->isVisible());
    // Deleted so that a later findChild cannot find this preview again.
    delete preview;
}
void RunReport(Workstation& w)
{
    QVERIFY(TriggerAction(&w.f.window(), "aReport"));
}
void NoReport(Workstation& w)
{
    // viewer records the paths it was asked to open. The Workstation constructor installs it as
    // the HTML report's viewer.
    QCOMPARE(w.viewer.opened, QStringList());
}
void ReportShown(Workstation& w)
{
    QCOMPARE(w.viewer.opened, QStringList{w.folder.reportPath()});
    QCOMPARE(w.f.statusLine(), QString("HTML отчет сформирован!"));
}

// Each entry is the name, setup, action, check when the action did not take effect, and check when
// it did.
const std::array Operations{
    WorkstationOperation{"order list", Nothing, EnterOrderList, OrderListNotEntered,
                         OrderListShown},
    WorkstationOperation{"order list refresh", ShowOrderList, RefreshOrderList, NoOrdersListed,
                         OrderListShown},
    WorkstationOperation{"order search", ShowOrderList, SearchOrders, NoOrdersListed, SchoolFound},
    WorkstationOperation{"order opening", FocusAnotherOrder, OpenFocusedOrder, NoOtherOrdersItems,
                         AdministrationShown},
    WorkstationOperation{"composition refresh", OpenAdministration, RefreshComposition,
                         AdministrationListed, CompositionRefreshed},
    WorkstationOperation{"item deletion", FocusDeleted, DeleteFocused, DeletedStays, DeletedGone},
    WorkstationOperation{"known barcode", OpenAdministration, ScanKnown, KnownMissing, KnownAdded},
    WorkstationOperation{"new barcode", OpenAdministration, ScanUnknownAndPick, UnknownMissing,
                         UnknownAdded},
    WorkstationOperation{"new barcode, picker searched", OpenAdministration,
                         ScanUnknownSearchAndPick, UnknownMissing, UnknownAdded},
    WorkstationOperation{"item reading", OpenDelta, ReadItem, EditorNotShown, EditorShown},
    WorkstationOperation{"item saving", OpenDelta, SaveItem, ItemUnchanged, ItemSaved},
    WorkstationOperation{"barcode replacement", OpenDeltaForReplacement, ReplaceBarcode,
                         BarcodeKept, BarcodeReplaced},
    WorkstationOperation{"status", OpenAdministrationForStatus, PressStatus, StatusKept, StatusSet},
    WorkstationOperation{"waybill list", OpenEpsilon, ListWaybills, WaybillsNotShown,
                         WaybillsShown},
    WorkstationOperation{"waybill quantity", OpenEpsilonWaybills, TypeSeven, QuantityKept,
                         QuantitySaved},
    WorkstationOperation{"labels", OpenAdministration, PrintLabels, NoLabels, LabelsShown},
    WorkstationOperation{"report", OpenDelta, RunReport, NoReport, ReportShown},
};

} // namespace

Workstation::Workstation(const TestDatabase& database) : db(database), f(database)
{
    // Reports go to viewer instead of an outside program, so ReportShown can read what was opened.
    f.output().htmlReport().setViewer(viewer);
}

// A linear search by name. An unknown name ends the run through qFatal, so a misspelled name
// cannot pass unnoticed.
const WorkstationOperation& Operation(const QString& name)
{
    for (const WorkstationOperation& operation : Operations) {
        if (name == QLatin1String(operation.name))
            return operation;
    }
    qFatal("no operation %s", qPrintable(name));
}
