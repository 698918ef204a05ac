#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QPushButton;
class ScanListView;

// The waybill page: the outgoing waybill lines of the opened order, their counter, the
// button that completes the waybill and the way back.
class WaybillPage : public QWidget
{
    Q_OBJECT

public:
    WaybillPage(QAction* aNaklDone, QWidget* parent = nullptr);

signals:
    // "Назад".
    void backRequested();

private:
    ScanListView* tlRashod = nullptr;
    QLabel* lblCntNakl = nullptr;
};
