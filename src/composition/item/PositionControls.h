#pragma once

class PickEdit;
class QAbstractItemModel;
class QButtonGroup;
class QCheckBox;
class QDialog;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class ScanListView;
class ScanMemo;

// The item editor's controls, laid out on its window top to bottom: identification with
// the scan memo, service, history, buttons. The radio groups' items are named after their
// group with the item number (rgServices0, rgOtkl2).
struct PositionControls
{
    PositionControls(QDialog* window, QAbstractItemModel* history);

    QLineEdit* eBarCode;
    QLineEdit* eNom;
    QLineEdit* eClient;
    QLineEdit* eBrend;
    ScanMemo* memScan;
    QPushButton* cxButton3;
    QGroupBox* rgServicesBox;
    QButtonGroup* rgServices;
    QButtonGroup* rgOtkl;
    QCheckBox* cbREclam;
    QGroupBox* gbReason;
    QCheckBox* cbRPred;
    PickEdit* peResponse;
    PickEdit* peReason;
    QCheckBox* cbchip;
    QCheckBox* cbbox;
    QLineEdit* ceCost;
    QLineEdit* cePrice;
    QPlainTextEdit* mNotes;
    QPlainTextEdit* eNotesAuto;
    PickEdit* peConcurent;
    QCheckBox* cbFull;
    QCheckBox* cbWorkAfter;
    QCheckBox* cbWorkBefore;
    ScanListView* tlHistory;
    QPushButton* bOk;
    QPushButton* bCancel;

private:
    QWidget* identification(QWidget* parent);
    QWidget* service(QWidget* parent);
    QWidget* questionnaire(QWidget* parent);
    QWidget* history(QWidget* parent, QAbstractItemModel* model);
    QWidget* buttons(QWidget* parent);
};
