#pragma once

#include "common/LogonLists.h"
#include "composition/item/HistoryModel.h"
#include "composition/item/ItemParams.h"
#include "composition/item/PositionControls.h"
#include "composition/item/PositionState.h"
#include "db/Query.h"

#include <QDialog>

namespace db {
class Session;
}

// The item editor: one item's service parameters and history. The caller gives the item
// (and, when it may save in every status it allows, the item's status and the work mode),
// loads the history, applies the item's values and shows the window; after OK it collects
// the values. The window never writes the item. Besides mouse and keyboard it is driven by
// command barcodes scanned into its memo.
class TfrmPosition : public QDialog
{
    Q_OBJECT

public:
    TfrmPosition(db::Session& session, const LogonLists& lists, QWidget* parent);

    // FZakazId: the item whose history LoadHistory reads.
    void setZakazId(qint64 id) { FZakazId = id; }
    // FStatus: the item's status as read; the reclamation check on closing needs it.
    void setStatus(const QString& status) { FStatus = status; }
    // FWorkMode: the main window's work mode; in "Обработка" OK asks for the new barcode
    // of a replaced housing.
    void setWorkMode(int mode) { FWorkMode = mode; }

    // Reads the item's history and fills the pick lists. A failed read shows an error box
    // and logs it, and leaves the history and the pick lists empty; an error while reading
    // the rows reaches the caller.
    void LoadHistory();
    void SetServiceType(int code) { m_state.SetServiceType(code); }
    // A command barcode scanned into the window.
    void RunCommandCode(const QString& code);

    // Puts an item's values into the controls, in the order that runs the controls'
    // reactions as the values arrive; needs the pick lists loaded.
    void applyParams(const ItemParams& params);
    // The values to save. status: the path's base, replaced by a return or rejection.
    ItemParams collectParams(const QString& status) const;

    QString barCode() const;
    // eNotesAuto and FServiceShort.
    QString autoNotes() const { return m_state.autoNotes(); }
    QString serviceShort() const { return m_state.serviceShort(); }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public slots:
    void done(int result) override;

private:
    void connectControls();
    void syncControls();
    void fillPickLists();

    void FormActivate();
    bool FormCloseQuery();
    void memScanKeyPress(const QString& code);
    void bOkClick();
    void bCancelClick();

    const LogonLists m_lists;
    db::Query QGetHistory;
    PositionState m_state;
    HistoryModel m_history;
    bool FCancelled = false;
    qint64 FZakazId = 0;
    QString FStatus;
    int FWorkMode = 0;

    PositionControls ui;
};
