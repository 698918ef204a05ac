#pragma once

#include <QString>

// The composition list's row an edit of the list path was opened from: the barcode it
// shows, and how it takes what was saved.
class EditedRow
{
public:
    virtual ~EditedRow() = default;
    // The barcode the row shows; empty when no row is focused.
    virtual QString barcode() const = 0;
    virtual void showBarcode(const QString& barcode) = 0;
    // The saved item's service cell, and its status text (empty: the status stays as shown).
    virtual void showSaved(const QString& service, const QString& status) = 0;
};
