#pragma once

#include <QStatusBar>

class QLabel;
class QProgressBar;

// The main window's status bar. bbStatusDescr is the window's status line: operations
// write their completion text into it.
class ScanStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit ScanStatusBar(QWidget* parent = nullptr);

    void setStatusDescr(const QString& text);
    QString statusDescr() const;

private:
    QLabel* bbStatusText;
    QLabel* bbStatusDescr;
    QProgressBar* bbProgress;
};
