#pragma once

#include "composition/NomenclatureList.h"
#include "composition/NomenclatureModel.h"

#include <QDialog>

#include <optional>

class QPushButton;
class QTabWidget;
class ScanListView;

// The nomenclature picker: the operator picks the nomenclature of a barcode the server does
// not know. It is created once with the main window and reused, so the whole list read at
// logon (the cache tlNomListFirst) and the nomenclature picked last (FLastNomId) last for
// the run. Typing in a list searches the nomenclature by name.
class TfrmNewPosition : public QDialog
{
    Q_OBJECT

public:
    TfrmNewPosition(NomenclatureList& list, QWidget* parent);

    // Shows the picker for the barcode, with the whole list and the nomenclature picked last
    // focused; the focused row when closed with OK, nothing otherwise.
    std::optional<NomenclatureRow> pick(const QString& barcode);
    // Loads the rows for a name pattern (empty: the whole list, from the cache once read);
    // the number of rows, or -100 after a failure (the lists stay as they were).
    int LoadNomList(const QString& pattern);

    qint64 lastNomId() const { return FLastNomId; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRows();
    void tlNomListKeyDown(const QKeyEvent& key);

    NomenclatureList& m_list;
    NomenclatureModel m_rows;
    NomenclatureModel m_cache;
    QTabWidget* dxPageControl1 = nullptr;
    ScanListView* tlNomList = nullptr;
    ScanListView* tlNomListFirst = nullptr;
    QPushButton* btnAll = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    qint64 FLastNomId = -1;
};
