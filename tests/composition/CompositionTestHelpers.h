#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "support/WindowTestHelpers.h"

class CompositionPage;
class TestDatabase;

// The document id of the order of that name (without the characters of code 5).
qint64 OrderId(const TestDatabase& db, const QString& name);
// The items of an order as the server lists them now: "id|barcode" in the server's order.
QStringList ServerItems(const TestDatabase& db, qint64 orderId);
// The rows of the composition list: "id|barcode", and the "№" column of each row.
QStringList ListedItems(const CompositionPage& page);
QStringList ListedNumbers(const CompositionPage& page);
// "1", "2", ... "n".
QStringList NumbersUpTo(int n);
// Focuses the list's row holding that barcode; false when none does.
bool FocusBarcode(CompositionPage& page, const QString& barcode);
// Replaces the server's composition function by one with this body (PL/pgSQL), for
// failures a running server may show.
void ReplaceCompositionFunction(const TestDatabase& db, const QString& body);
