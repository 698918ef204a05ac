#pragma once

#include "common/ScanListView.h"

// The waybill list: single cells take the focus, and typed characters do not search the
// list (keys typed here are the scanner's, which this page ignores). An editable cell opens
// its editor on a click, on Enter or F2, or on a digit typed into it, which then begins the
// new value.
class WaybillListView : public ScanListView
{
    Q_OBJECT

public:
    explicit WaybillListView(QWidget* parent = nullptr);

    void keyboardSearch(const QString& search) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
