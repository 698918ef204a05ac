#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class ScanMemo;

// The small window in which the operator scans (or types) the new barcode of an item whose
// housing was replaced. It talks to no server: it only checks the barcode's form. A scan
// fills the barcode and never closes the window; OK returns the barcode when it is valid.
class TFrmChangeBarCode : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmChangeBarCode(QWidget* parent);

    // A valid replacement: twelve digits or blanks, the first of them "7".
    bool CheckBarCode() const;
    // The barcode OK returns.
    QString barCode() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void memScanKeyPress(const QString& code);
    void btnFilterOkClick();

    ScanMemo* memScan = nullptr;
    QLineEdit* eBarCode = nullptr;
    QPushButton* btnFilterOk = nullptr;
    QPushButton* UltraButton1 = nullptr;
};
