#pragma once

#include <QObject>

struct ScanState;

// Marks that the opened order's items changed since the last save: FSaved goes false
// and the frame hears it (it enables aSave, and closing asks whether to save).
class UnsavedChanges : public QObject
{
    Q_OBJECT

public:
    explicit UnsavedChanges(ScanState& state, QObject* parent = nullptr);

    void markUnsaved();

signals:
    void changed();

private:
    ScanState& m_state;
};
