#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class CalcEdit;
class MainWindowFixture;
class MessageBoxRecorder;
class TestDatabase;
class WaybillPage;

// Demo orders of branch 1 by the name the order list shows.
namespace demo {
inline const QString Administration = QStringLiteral("Администрация района");
inline const QString TestOrder = QStringLiteral("Тестовый заказ: проверка картриджей");
inline const QString School = QStringLiteral("Школа №17");
inline const QString Delta = QStringLiteral("ООО \"Дельта-Логистик\"");
// Processed, with a prepared waybill.
inline const QString Epsilon = QStringLiteral("ООО \"Эпсилон\"");
// Processed, its waybill formed already.
inline const QString Zeta = QStringLiteral("Типография \"Зета\"");
} // namespace demo

// The current status event of a document, read on the server.
QString ServerStatus(const TestDatabase& db, qint64 documentId);
// The waybill lines of an order as the server lists them: "line|waybill|type|name|count".
QStringList ServerLines(const TestDatabase& db, qint64 orderId);
// The rows of the waybill list in the same form, and the "№" column of each row.
QStringList ListedLines(const WaybillPage& page);
QStringList ListedLineNumbers(const WaybillPage& page);
// The quantity stored on the server for a waybill line.
QString ServerCount(const TestDatabase& db, qint64 lineId);

// Opens the order in the mode and shows its waybill page with "Накладные"; true when the
// waybill page shows.
bool OpenWaybills(MainWindowFixture& f, int mode, const QString& order);
// Clicks the quantity cell of a row of the waybill list: the editor it opens, nullptr
// when none opened.
CalcEdit* ClickQuantity(MainWindowFixture& f, int row);
// Replaces the editor's text as typed (an empty text clears it) and presses Enter; the
// edit is saved once the events queued by closing the editor have run.
void TypeQuantity(CalcEdit* editor, const QString& text);
// Runs the events queued so far (the save that follows an edit).
void SettleEvents();

// Each box as "kind: first line of its text"; server errors carry their context below.
QStringList BoxFirstLines(MessageBoxRecorder& boxes);
