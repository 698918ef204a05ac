#pragma once

#include "output/WaybillModel.h"

#include <QWidget>

class QAction;
class QLabel;
class WaybillListView;

// The waybill page: the outgoing waybill lines of the opened order, their counter, the
// button that completes the waybill and the way back. The quantity of a line is edited in
// place.
class WaybillPage : public QWidget
{
    Q_OBJECT

public:
    WaybillPage(QAction* aNaklDone, QWidget* parent = nullptr);

    WaybillModel& model() { return m_model; }
    const WaybillModel& model() const { return m_model; }
    // The focused line, nullptr when no row is focused.
    const WaybillLine* focusedLine() const;
    // Focuses a row (none for -1) at its quantity and shows it.
    void focusRow(int row);
    // Gives the list the keyboard focus.
    void focusList();
    // Holds back repainting the list while many rows change.
    void suspendListUpdates(bool suspended);
    // lblCntNakl: "Всего позиций: " and the number of rows.
    void showCount();

signals:
    // "Назад".
    void backRequested();
    // A double click in the list (it opens the item editor of the composition's focused row).
    void listDoubleClicked();
    // Editing a quantity ended with a new text in that row. Reported once the editor has
    // closed, so that whoever saves it may show boxes.
    void quantityEdited(int row);

private:
    WaybillModel m_model;
    WaybillListView* tlRashod = nullptr;
    QLabel* lblCntNakl = nullptr;
};
