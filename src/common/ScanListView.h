#pragma once

#include <QTreeView>

// The list look shared by the main window's lists: white, grid lines, whole-row selection
// that stays visible without focus, no expand buttons, columns that fill the width and can
// be resized and moved.
class ScanListView : public QTreeView
{
    Q_OBJECT

public:
    explicit ScanListView(QWidget* parent = nullptr);

    // The focused row, -1 when none.
    int focusedRow() const;
    void focusRow(int row);
};
