/*
 * Wraps a non-editable combo box whose entries each carry a code as item data. Codes are stored by
 * addItem and read back with toLongLong. The selection is found by matching the shown text, not by
 * the current index.
 */
#include "composition/item/PickEdit.h"

PickEdit::PickEdit(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
}

void PickEdit::clearEntries()
{
    clear();
}

void PickEdit::addEntry(const QString& text, qint64 code)
{
    // The code goes in as the item's user data, which selectCode and selectedCode read back.
    addItem(text, code);
    // A new entry is not chosen by being added.
    if (count() == 1)
        setCurrentIndex(-1);
}

void PickEdit::addEntries(const CodeValueList& list)
{
    for (const CodeValue& entry : list)
        addEntry(entry.value, entry.code);
}

void PickEdit::selectCode(std::optional<qint64> code)
{
    if (!code)
        return;
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toLongLong() == *code)
            setCurrentIndex(i);
    }
}

void PickEdit::clearSelection()
{
    setCurrentIndex(-1);
}

std::optional<qint64> PickEdit::selectedCode() const
{
    // The lookup goes by text, not by index. If two entries have the same text in any case, the
    // first one's code is returned even when the second is selected.
    const QString shown = currentText();
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).compare(shown, Qt::CaseInsensitive) == 0)
            return itemData(i).toLongLong();
    }
    return std::nullopt;
}
