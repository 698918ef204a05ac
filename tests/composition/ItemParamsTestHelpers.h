#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;
class TestDatabase;

// Types a code into a scan memo as a keyboard-wedge scanner does: one key event per
// character, then Enter.
void ScanInto(QWidget* memo, const QString& code);

// What the item editor shows, as one line: the checked item of each radio group (-1 for
// none), each check box, the reclamation values' group, the service type code and short
// text that a save would take, and the automatic note. A '-' marks a disabled control.
QString EditorShown(QWidget* editor);

// The document id of the newest item carrying the barcode.
qint64 ItemId(const TestDatabase& db, const QString& barcode);
// The item's parameters as the server holds them now, read on another connection:
// "type|chip|box|recl|note|status|pre_reclamation|responce|reason|concurent|is_full|
// is_work_before", NULL shown as nothing.
QString ServerParams(const TestDatabase& db, qint64 itemId);
// The item's barcode as the server holds it now.
QString ServerBarcode(const TestDatabase& db, qint64 itemId);
// The number of history entries of the item.
int HistoryCount(const TestDatabase& db, qint64 itemId);
