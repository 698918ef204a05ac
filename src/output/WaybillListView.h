#pragma once

#include "common/ScanListView.h"

// The waybill list: single cells take the focus, a click on an editable cell opens its
// editor at once, and typed characters do not search the list (keys typed here are the
// scanner's, which this page ignores).
class WaybillListView : public ScanListView
{
    Q_OBJECT

public:
    explicit WaybillListView(QWidget* parent = nullptr);

    void keyboardSearch(const QString& search) override;
};
