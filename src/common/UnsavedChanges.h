#pragma once

#include <QObject>

// FSaved: whether the items changed since the last save. Operations that change items mark
// it; saving clears it; closing the main window asks whether to save while it is set.
class UnsavedChanges : public QObject
{
    Q_OBJECT

public:
    explicit UnsavedChanges(QObject* parent = nullptr);

    bool saved() const { return FSaved; }
    void markUnsaved();
    void markSaved();

signals:
    // FSaved changed.
    void savedChanged(bool saved);

private:
    bool FSaved = true;
};
