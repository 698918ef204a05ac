#pragma once

#include "common/StatusLine.h"

#include <QStatusBar>

class QLabel;
class QProgressBar;

// The main window's status bar. bbStatusDescr is the window's status line: operations
// write their completion text into it.
class ScanStatusBar : public QStatusBar, public StatusLine
{
    Q_OBJECT

public:
    explicit ScanStatusBar(QWidget* parent = nullptr);

    void setStatusDescr(const QString& text) override;
    QString statusDescr() const;

private:
    QLabel* bbStatusText;
    QLabel* bbStatusDescr;
    QProgressBar* bbProgress;
};
