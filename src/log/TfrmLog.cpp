/*
 * Builds a top-level log window that frees itself when closed: a toolbar with reload and find
 * actions above a read-only, unwrapped, fixed-pitch text view. Create checks that the file exists
 * before it reads and shows it. ARefreshExecute reloads the whole file, scrolls to the end, and
 * disables find when reading fails. The find dialog is made on first use and sends findNext back
 * to FindNext, which either reports a miss over the dialog or moves the dialog off the hit.
 * closeEvent marks the window closed, so ShowLogViewer skips it while it waits to be deleted.
 */
#include "log/TfrmLog.h"

#include "common/MessageBoxes.h"
#include "common/StringTools.h"
#include "log/LogFile.h"
#include "log/LogFindDialog.h"
#include "log/LogViewerIcons.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringDecoder>
#include <QStyle>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QFont logFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(12);
    // Where Courier New is missing, any fixed-pitch font keeps the columns of the log.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// Reads the whole log as the log writes it (the system's 8-bit encoding, CR LF).
bool readLog(const QString& fileName, QString& text, QString& error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    // A read that fails after the file opened is caught here, so a partly read log is not shown as
    // if it were whole.
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    QStringDecoder decoder(QStringConverter::System);
    text = decoder.decode(bytes);
    // Only CR LF pairs are joined; a lone CR or LF is left as it is.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return true;
}

} // namespace

// CustomizeWindowHint turns off the default decorations, so only the listed hints appear: a title,
// the system menu, maximize and close, but no minimize button.
TfrmLog::TfrmLog(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                         Qt::WindowCloseButtonHint),
      tbLog(new QToolBar(this)),
      ARefresh(new QAction(LogRefreshIcon(), QStringLiteral("Обновить"), this)),
      AFind(new QAction(LogFindIcon(), QStringLiteral("Найти"), this)),
      reLog(new QPlainTextEdit(this)), FLogFileName(LogFile().FileName())
{
    setObjectName(QStringLiteral("frmLog"));
    // After closing, the window stays a child of owner until it is deleted, which is why FClosed
    // is kept.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Протокол работы сервера"));

    ARefresh->setObjectName(QStringLiteral("ARefresh"));
    ARefresh->setToolTip(QStringLiteral("Обновить протокол"));
    AFind->setObjectName(QStringLiteral("AFind"));
    AFind->setToolTip(QStringLiteral("Поиск в протоколе"));
    connect(ARefresh, &QAction::triggered, this, &TfrmLog::ARefreshExecute);
    connect(AFind, &QAction::triggered, this, &TfrmLog::AFindExecute);

    tbLog->setObjectName(QStringLiteral("tbLog"));
    tbLog->setMovable(false);
    tbLog->setIconSize(QSize(24, 24));
    tbLog->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tbLog->addAction(ARefresh);
    tbLog->addAction(AFind);
    tbLog->widgetForAction(ARefresh)->setObjectName(QStringLiteral("tbRefresh"));
    tbLog->widgetForAction(AFind)->setObjectName(QStringLiteral("tbFind"));

    reLog->setObjectName(QStringLiteral("reLog"));
    reLog->setReadOnly(true);
    reLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    reLog->setFont(logFont());
    // The hit of a search stays marked while the find dialog has the focus.
    QPalette palette = reLog->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    reLog->setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbLog);
    layout->addWidget(reLog, 1);

    const QScreen* screen =
        owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    // Example: on a 1920x1040 available area the size is min(900,1440) x min(560,780) = 900x560;
    // on 1024x728 it is 768x546.
    const QSize size(qMin(900, available.width() * 3 / 4), qMin(560, available.height() * 3 / 4));
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
}

TfrmLog* TfrmLog::Create(QWidget* owner)
{
    auto* viewer = new TfrmLog(owner);
    // The file name is only known once the constructor has run, so the check comes after
    // construction; the unshown viewer is then deleted, leaving nothing for ShowLogViewer to find.
    if (!QFile::exists(viewer->FLogFileName)) {
        delete viewer;
        // Reached from the tray menu, often while no window of the program is active.
        ShowInfo(QStringLiteral("Файла протокола не существует."), owner);
        return nullptr;
    }
    // The log is read before the window is shown, so the first paint already has the text.
    viewer->ARefreshExecute();
    viewer->show();
    return viewer;
}

void TfrmLog::ARefreshExecute()
{
    // Repainting is off while the text is cleared and replaced; both return paths turn it back on.
    reLog->setUpdatesEnabled(false);
    reLog->clear();
    QString text;
    QString error;
    if (!readLog(FLogFileName, text, error)) {
        ShowError(QStringLiteral("Ошибка при чтении протокола:\r\n") + error, this);
        // After a failed read the view stays empty, so find stays disabled until a reload
        // succeeds.
        AFind->setEnabled(false);
        reLog->setUpdatesEnabled(true);
        return;
    }
    reLog->setPlainText(text);
    // The newest lines are the ones wanted: show the end.
    reLog->moveCursor(QTextCursor::End);
    reLog->ensureCursorVisible();
    reLog->setUpdatesEnabled(true);
    AFind->setEnabled(true);
}

void TfrmLog::AFindExecute()
{
    // The dialog is made once and reused, so the connection to FindNext is made only once.
    if (!FFindDialog) {
        FFindDialog = new TLogFindDialog(this);
        connect(FFindDialog, &TLogFindDialog::findNext, this, &TfrmLog::FindNext);
    }
    FFindDialog->show();
    FFindDialog->raise();
    FFindDialog->activateWindow();
}

void TfrmLog::FindNext(const QString& text, QTextDocument::FindFlags flags)
{
    // find searches from the current cursor with the dialog's flags and selects the hit; on a miss
    // the cursor does not move.
    if (!reLog->find(text, flags)) {
        reLogTextNotFound(text);
        return;
    }
    moveFindDialogOffSelection();
}

void TfrmLog::reLogTextNotFound(const QString& text)
{
    QWidget* searching = this;
    // The box goes over the dialog when it is showing, since the operator typed the text there.
    if (FFindDialog && FFindDialog->isVisible())
        searching = FFindDialog;
    ShowInfo(FormatText(QStringLiteral("Текст \"%s\" не найден."), {text}), searching);
}

void TfrmLog::moveFindDialogOffSelection()
{
    if (!FFindDialog || !FFindDialog->isVisible())
        return;
    // The rectangles of the hit's start and end cursors, united, give its area in viewport
    // coordinates; mapping it to global coordinates lets it be compared with the dialog's frame.
    const QTextCursor selection = reLog->textCursor();
    QTextCursor start = selection;
    start.setPosition(selection.selectionStart());
    QTextCursor end = selection;
    end.setPosition(selection.selectionEnd());
    const QRect local = reLog->cursorRect(start).united(reLog->cursorRect(end));
    const QRect hit(reLog->viewport()->mapToGlobal(local.topLeft()), local.size());
    const QRect dialog = FFindDialog->frameGeometry();
    if (!dialog.intersects(hit))
        return;
    const QRect available = FFindDialog->screen()->availableGeometry();
    const int gap = 8;
    // Example: hit bottom 400, dialog height 150, screen bottom 1000 gives top 408. A hit bottom
    // of 900 gives 908+150 > 1000, so the dialog goes above the hit instead; its left edge is
    // kept.
    int top = hit.bottom() + gap;
    if (top + dialog.height() > available.bottom())
        top = hit.top() - gap - dialog.height();
    FFindDialog->move(dialog.left(), top);
}

void TfrmLog::closeEvent(QCloseEvent* event)
{
    // This is set before the base handling, so IsOpen is already false while the closed window
    // waits to be deleted.
    FClosed = true;
    if (FFindDialog)
        FFindDialog->close();
    QWidget::closeEvent(event);
}

TfrmLog* ShowLogViewer(QWidget* owner)
{
    // Only direct children of owner are searched, and a closed viewer that has not yet been
    // deleted is skipped.
    for (TfrmLog* viewer : owner->findChildren<TfrmLog*>(Qt::FindDirectChildrenOnly)) {
        if (!viewer->IsOpen())
            continue;
        viewer->show();
        viewer->raise();
        viewer->activateWindow();
        return viewer;
    }
    return TfrmLog::Create(owner);
}
