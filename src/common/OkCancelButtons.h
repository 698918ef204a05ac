#pragma once

class QHBoxLayout;
class QPushButton;
class QWidget;

// The buttons at the foot of the small windows (the search window, the barcode
// replacement): "ОК" (btnFilterOk, the window's default button) and "Cancel"
// (UltraButton1), at the right end of their row. The window connects them.
struct OkCancelButtons
{
    explicit OkCancelButtons(QWidget* window);

    QPushButton* ok;
    QPushButton* cancel;
    QHBoxLayout* row;
};
