#pragma once

#include <QTextDocument>
#include <QWidget>

class QAction;
class QPlainTextEdit;
class QToolBar;
class TLogFindDialog;

// Shows the main log of this run as read-only text, with reload and find. Not modal; at
// most one exists per owner (see ShowLogViewer). Owned by the main window; frees itself
// when closed.
class TfrmLog : public QWidget
{
    Q_OBJECT

public:
    // Creates the viewer of the current log and shows it, or tells the user that there
    // is no log file and returns nullptr without showing a window.
    static TfrmLog* Create(QWidget* owner);

    const QString& LogFileName() const { return FLogFileName; }
    // False once the window has been closed and waits to be freed.
    bool IsOpen() const { return !FClosed; }

    void ARefreshExecute();
    void AFindExecute();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit TfrmLog(QWidget* owner);
    void FindNext(const QString& text, QTextDocument::FindFlags flags);
    void reLogTextNotFound(const QString& text);
    void moveFindDialogOffSelection();

    QToolBar* tbLog;
    QAction* ARefresh;
    QAction* AFind;
    QPlainTextEdit* reLog;
    TLogFindDialog* FFindDialog = nullptr;
    QString FLogFileName;
    bool FClosed = false;
};

// The main window's "Протокол" action: brings the owner's viewer to the front without
// reloading it, or creates one. Returns the viewer, or nullptr when there is no log file.
TfrmLog* ShowLogViewer(QWidget* owner);
