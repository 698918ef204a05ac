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

    // For the main window's key routing: the button Enter presses, and the memo whose
    // typed characters are scanner input.
    QPushButton* defaultButton() const { return btnApply; }
    QWidget* scanControl() const;

signals:
    // btnApply was pressed.
    void applyRequested();
    // Another item of rgWork was selected.
    void workModeChanged(int mode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rgWorkPropertiesChange(int mode);

    QButtonGroup* rgWork = nullptr;
    QPushButton* btnApply = nullptr;
    QPlainTextEdit* memScan = nullptr;
    bool m_arrowKey = false; // an arrow key is being handled by an item of rgWork
};
