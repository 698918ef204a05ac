#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class MainWindowFixture;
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

// Steps on an open item editor: a command barcode scanned into its memo, "click:NAME" for
// a button or check box, "pick:NAME=index" for a pick list, "note:TEXT" typed at the end
// of the operator's note, "type:NAME=TEXT" typed into an emptied one-line edit.
void PlayEditor(QWidget* editor, const QString& steps);

// Watches for a modal window of that object name while it lives: one that appears is
// rejected at once and counted (for the windows a test expects not to open).
class ModalWatch
{
public:
    explicit ModalWatch(const QString& objectName);
    ~ModalWatch();
    int appeared() const { return m_appeared; }

private:
    QString m_name;
    int m_appeared = 0;
    class QTimer* m_timer;
};

// Replaces the server's barcode replacement by one that counts its calls (also those
// rolled back) and records the committed ones, then does the real work.
void RecordBarcodeReplacements(const TestDatabase& db);
int BarcodeReplacementCalls(const TestDatabase& db);
// The committed calls: "item|old|new".
QStringList BarcodeReplacements(const TestDatabase& db);

// Opens the item editor for the composition row of that barcode by F4 (aaInfo) and plays
// the script on it; false when the row or the editor was missing.
bool EditByList(MainWindowFixture& f, const QString& barcode, std::function<void(QWidget*)> script);
// Scans the code into the start page's memo in "Проверка картриджа" and plays the script on
// the editor if one opens; whether it opened.
bool EditByScan(MainWindowFixture& f, const QString& code, std::function<void(QWidget*)> script);
// A script that plays the steps and then leaves the editor by Cancel if they left it open.
std::function<void(QWidget*)> Steps(const QString& steps);
