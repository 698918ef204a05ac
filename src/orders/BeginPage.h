#pragma once

#include <QWidget>

class QButtonGroup;
class QPlainTextEdit;
class QPushButton;

// The first page: the work mode, the scan memo of the cartridge check and the button
// that applies the mode.
class BeginPage : public QWidget
{
    Q_OBJECT

public:
    explicit BeginPage(QWidget* parent = nullptr);

    // The selected item of rgWork; -1 when none is selected.
    int workMode() const;
    void setWorkMode(int mode);

    QPushButton* btnApply = nullptr;
    QPlainTextEdit* memScan = nullptr;

signals:
    void workModeChanged(int mode);

private:
    void rgWorkPropertiesChange(int mode);

    QButtonGroup* rgWork = nullptr;
};
