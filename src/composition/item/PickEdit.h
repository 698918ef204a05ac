#pragma once

#include "common/CodeValue.h"

#include <QComboBox>

#include <optional>

// A drop-down list from which only an entry can be chosen; each entry carries a code.
// The selected entry is the first one whose text equals the shown text, compared without
// regard to case, so an empty text selects an entry with an empty text.
class PickEdit : public QComboBox
{
    Q_OBJECT

public:
    explicit PickEdit(QWidget* parent);

    // Removes every entry; the shown text becomes empty.
    void clearEntries();
    void addEntry(const QString& text, qint64 code);
    void addEntries(const CodeValueList& list);

    // Visits the entries in order and selects each one with that code, so the last such
    // entry stays selected; without a match (or without a code) the selection stays.
    void selectCode(std::optional<qint64> code);
    // Shows no entry.
    void clearSelection();
    // The code of the selected entry; none when no entry is selected.
    std::optional<qint64> selectedCode() const;
};
