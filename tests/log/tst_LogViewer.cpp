/*
 * Tests the log viewer window, TfrmLog, which ShowLogViewer opens over an owner widget to show the
 * main log. init builds a log sandbox, a recorder for message boxes and a fresh owner, then writes
 * two lines; cleanup deletes the owner, flushes deferred deletes and fails if a window is still
 * visible or a recorded box was never taken by the test. Helpers reach the viewer's controls and
 * the find dialog by object name, as a user would, through clicks and typed keys. The expected
 * text is always read back from the log file itself.
 */
#include "support/LogSandbox.h"

#include "log/LogFile.h"
#include "log/TfrmLog.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <memory>

class TestLogViewer : public QObject
{
    Q_OBJECT

private:
    // All three are made anew in init and released in cleanup.
    std::unique_ptr<LogSandbox> m_sandbox;
    std::unique_ptr<MessageBoxRecorder> m_boxes;
    QWidget* m_owner = nullptr;

    // Looks a child up by object name; when there is none it returns null and writes a warning
    // naming it, so the missing name shows in the test output.
    template <typename T> static T* child(QObject* parent, const char* name)
    {
        T* found = parent->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qWarning("no %s", name);
        return found;
    }

    static QPlainTextEdit* reLog(TfrmLog* viewer) { return child<QPlainTextEdit>(viewer, "reLog"); }
    static QAction* action(TfrmLog* viewer, const char* name)
    {
        return child<QAction>(viewer, name);
    }

    // The text the viewer should show: the whole main log, one line a paragraph.
    QString logText() const
    {
        // The file's lines end with CR LF, while the text edit returns paragraphs joined by LF, so
        // the file text is converted before comparing.
        return QString::fromUtf8(LogSandbox::bytes(LogFile().FileName())).replace("\r\n", "\n");
    }

    QDialog* openFindDialog(TfrmLog* viewer)
    {
        // Opens the dialog with the viewer's find button; gives null when the dialog is not found
        // or stays hidden, so callers can QVERIFY it.
        QTest::mouseClick(child<QToolButton>(viewer, "tbFind"), Qt::LeftButton);
        auto* dialog = child<QDialog>(viewer, "dlgFind");
        return dialog && dialog->isVisible() ? dialog : nullptr;
    }

    static void findWith(QDialog* dialog, const QString& text, bool wholeWord, bool matchCase,
                         bool up)
    {
        auto* edit = child<QLineEdit>(dialog, "eFindText");
        // Selecting all first makes the typed text replace whatever an earlier search left in the
        // field, since the dialog keeps its text between openings.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        child<QCheckBox>(dialog, "cbWholeWord")->setChecked(wholeWord);
        child<QCheckBox>(dialog, "cbMatchCase")->setChecked(matchCase);
        // The direction is set by clicking the radio button, then one search is run with "Find
        // Next".
        QTest::mouseClick(child<QRadioButton>(dialog, up ? "rbUp" : "rbDown"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(dialog, "btnFindNext"), Qt::LeftButton);
    }

private slots:
    void init()
    {
        m_sandbox = std::make_unique<LogSandbox>();
        m_boxes = std::make_unique<MessageBoxRecorder>();
        m_owner = new QWidget;
        // Every test's log starts with the header, these two lines and whatever the test writes;
        // the find rows count on "Connected" standing above the end.
        WriteLog(QStringLiteral("InitServer"));
        WriteLog(QStringLiteral("Connected to scan@server"), u'O');
    }

    void cleanup()
    {
        // Visible windows are listed before the owner is deleted, because a viewer left open is
        // the owner's child and would vanish with it.
        QStringList leftOver;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                leftOver << window->objectName() + " " + window->windowTitle();
        }
        delete m_owner;
        // Closed viewers may wait for deferred deletion; flushing it here removes them before the
        // next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Boxes that a test did not take count as unexpected; only the first one's text is shown
        // when the check fails.
        const QList<ShownBox> unexpected = m_boxes->takeShown();
        m_boxes.reset();
        m_sandbox.reset();
        QVERIFY2(leftOver.isEmpty(), qPrintable(leftOver.join(", ")));
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.value(0).text));
    }

    void loadShowsTheWholeLogWithItsEndInView()
    {
        // 200 more lines make the text taller than the view, so the scroll bar has a maximum above
        // 0 to reach.
        for (int i = 0; i < 200; ++i)
            WriteLog(QStringLiteral("GetOrderList : line %1").arg(i));
        TfrmLog* viewer = ShowLogViewer(m_owner);
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Протокол работы сервера"));
        QVERIFY(!(viewer->windowFlags() & Qt::WindowMinimizeButtonHint));

        QPlainTextEdit* text = reLog(viewer);
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(text->toPlainText(), logText());
        QVERIFY(!text->textCursor().hasSelection());
        // The cursor stands at the very end with nothing selected, so the last lines are in view.
        QCOMPARE(text->textCursor().position(), text->toPlainText().size());
        // QTRY_COMPARE because the view may scroll to the end only after the window has been shown
        // and laid out.
        QTRY_COMPARE(text->verticalScrollBar()->value(), text->verticalScrollBar()->maximum());
        QVERIFY(text->verticalScrollBar()->maximum() > 0);
        QVERIFY(action(viewer, "AFind")->isEnabled());
        QCOMPARE(child<QToolButton>(viewer, "tbRefresh")->toolTip(),
                 QStringLiteral("Обновить протокол"));
        QCOMPARE(child<QToolButton>(viewer, "tbFind")->toolTip(),
                 QStringLiteral("Поиск в протоколе"));
        viewer->close();
    }

    void reloadShowsLinesWrittenSince()
    {
        TfrmLog* viewer = ShowLogViewer(m_owner);
        QVERIFY(viewer);
        WriteLog(QStringLiteral("GetNomList : written later"));
        // The view does not follow the file by itself.
        QVERIFY(!reLog(viewer)->toPlainText().contains("written later"));

        QTest::mouseClick(child<QToolButton>(viewer, "tbRefresh"), Qt::LeftButton);
        QCOMPARE(reLog(viewer)->toPlainText(), logText());
        QVERIFY(reLog(viewer)->toPlainText().contains("written later"));
        viewer->close();
    }

    void oneViewerAtATime()
    {
        QPointer<TfrmLog> first = ShowLogViewer(m_owner);
        QVERIFY(first);
        WriteLog(QStringLiteral("after the first viewer"));

        // A second "Протокол" brings the same window back, without reloading.
        QCOMPARE(ShowLogViewer(m_owner), first.data());
        QVERIFY(!reLog(first)->toPlainText().contains("after the first viewer"));
        // The viewer is a child of the owner, and only one exists.
        QCOMPARE(m_owner->findChildren<TfrmLog*>().size(), 1);

        // After closing, a new viewer loads the file afresh.
        first->close();
        QPointer<TfrmLog> second = ShowLogViewer(m_owner);
        QVERIFY(second && second != first);
        QVERIFY(second->isVisible());
        QVERIFY(reLog(second)->toPlainText().contains("after the first viewer"));
        // The closed viewer is deleted through the event loop, so the QPointer becomes null only
        // after waiting.
        QTRY_VERIFY(!first);
        second->close();
    }

    void showsTheLogOfTheUsersStateFolderWhenTheProgramsFolderIsClosed()
    {
        // With the program's log folders blocked, the new run writes to the user's state folder,
        // and the viewer must show that file.
        QVERIFY(m_sandbox->blockLogFolders(false));
        m_sandbox->newRun();
        WriteLog(QStringLiteral("written where the user may write"));

        TfrmLog* viewer = ShowLogViewer(m_owner);
        QVERIFY(viewer && viewer->isVisible());
        QVERIFY(LogFile().FileName().startsWith(
            QDir::toNativeSeparators(m_sandbox->userStateFolder() + "/LOG/Scan/")));
        QCOMPARE(reLog(viewer)->toPlainText(), logText());
        QVERIFY(reLog(viewer)->toPlainText().contains("written where the user may write"));
        viewer->close();
    }

    void missingLogFileShowsBoxInsteadOfWindow_data()
    {
        QTest::addColumn<bool>("noFolder");
        QTest::newRow("main log deleted during the run") << false;
        QTest::newRow("no log folder could be made") << true;
    }
    void missingLogFileShowsBoxInsteadOfWindow()
    {
        QFETCH(bool, noFolder);
        // Either no log could be made at all, so the file name is empty, or the file existed and
        // was removed.
        if (noFolder) {
            QVERIFY(m_sandbox->blockLogFolders(true));
            m_sandbox->newRun();
            WriteLog(QStringLiteral("nowhere to go"));
            QCOMPARE(LogFile().FileName(), QString());
        } else {
            QVERIFY(QFile::remove(LogFile().FileName()));
        }

        QCOMPARE(ShowLogViewer(m_owner), nullptr);

        const QList<ShownBox> boxes = m_boxes->takeShown();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(BoxKindName(boxes[0].kind), BoxKindName(BoxKind::Information));
        QCOMPARE(boxes[0].text, QStringLiteral("Файла протокола не существует."));
        // Asked for from the tray menu, with no window of the program active: the box
        // needs the owner to sit over.
        QCOMPARE(boxes[0].parent, m_owner);
        QCOMPARE(m_owner->findChildren<TfrmLog*>().size(), 0);
    }

    void unreadableLogLeavesWindowEmptyWithoutFind()
    {
        const QString fileName = LogFile().FileName();
        const QByteArray content = LogSandbox::bytes(fileName);
        QVERIFY(QFile::remove(fileName));
        // A directory at the log's path keeps the file's name but cannot be read as a file.
        QVERIFY(QDir().mkpath(fileName));

        TfrmLog* viewer = ShowLogViewer(m_owner);
        QVERIFY(viewer && viewer->isVisible());
        const QList<ShownBox> boxes = m_boxes->takeShown();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(BoxKindName(boxes[0].kind), BoxKindName(BoxKind::Error));
        const QString prefix = QStringLiteral("Ошибка при чтении протокола:\r\n");
        QVERIFY2(boxes[0].text.startsWith(prefix) && boxes[0].text.size() > prefix.size(),
                 qPrintable(boxes[0].text));
        // The read error box sits over the viewer, which stays open with empty text and with find
        // switched off.
        QCOMPARE(boxes[0].parent, viewer);
        QCOMPARE(reLog(viewer)->toPlainText(), QString());
        QVERIFY(!action(viewer, "AFind")->isEnabled());
        QVERIFY(!child<QToolButton>(viewer, "tbFind")->isEnabled());

        // Once the file can be read again, a reload brings the text and searching back.
        QVERIFY(QDir().rmdir(fileName));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QTest::mouseClick(child<QToolButton>(viewer, "tbRefresh"), Qt::LeftButton);
        QCOMPARE(reLog(viewer)->toPlainText(), logText());
        QVERIFY(action(viewer, "AFind")->isEnabled());
        viewer->close();
    }

    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("up");
        // The occurrence expected, searched backwards from the end of the log; empty: none.
        QTest::addColumn<QString>("occurrence");
        QTest::newRow("up: nearest above the end, any case")
            << "GetNomList" << false << false << true << "getnomlist again";
        QTest::newRow("up: match case skips the lower-case one")
            << "GetNomList" << false << true << true << "GetNomList : second";
        QTest::newRow("part of a word") << "Nom" << false << true << true << "Nomenclature";
        QTest::newRow("whole word only: no match") << "Nom" << true << false << true << "";
        QTest::newRow("whole word") << "again" << true << false << true << "again";
        QTest::newRow("down from the end: no match")
            << "Connected" << false << false << false << "";
    }
    void find()
    {
        QFETCH(QString, text);
        QFETCH(bool, wholeWord);
        QFETCH(bool, matchCase);
        QFETCH(bool, up);
        QFETCH(QString, occurrence);
        // Written after init's two lines, so the log ends with these four in this order.
        for (const char* line : {"GetNomList : first", "GetNomList : second", "getnomlist again",
                                 "Nomenclature loaded"})
            WriteLog(QString::fromLatin1(line));
        TfrmLog* viewer = ShowLogViewer(m_owner);
        QVERIFY(viewer);
        QDialog* dialog = openFindDialog(viewer);
        QVERIFY(dialog);
        QVERIFY(!dialog->isModal());

        findWith(dialog, text, wholeWord, matchCase, up);

        const QTextCursor cursor = reLog(viewer)->textCursor();
        const QString shown = reLog(viewer)->toPlainText();
        if (occurrence.isEmpty()) {
            const QList<ShownBox> boxes = m_boxes->takeShown();
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(BoxKindName(boxes[0].kind), BoxKindName(BoxKind::Information));
            // The not-found box sits over the find dialog, and the selection stays empty.
            QCOMPARE(boxes[0].text, "Текст \"" + text + "\" не найден.");
            QCOMPARE(boxes[0].parent, dialog);
            QVERIFY(!cursor.hasSelection());
        } else {
            // The occurrence strings are chosen so that their last appearance in the text is the
            // line expected; the hit's start is that position plus where the search text lies
            // inside it, found ignoring case.
            const qsizetype at = shown.lastIndexOf(occurrence);
            QVERIFY(at >= 0);
            QCOMPARE(cursor.selectionStart(),
                     at + occurrence.indexOf(text, 0, Qt::CaseInsensitive));
            // The selection matches the search text ignoring case, since a case-insensitive search
            // may select "getnomlist".
            QCOMPARE(cursor.selectedText().compare(text, Qt::CaseInsensitive), 0);
        }
        viewer->close();
    }

    void findAgainGoesOnAndDialogKeepsItsText()
    {
        WriteLog(QStringLiteral("GetNomList : first"));
        WriteLog(QStringLiteral("GetNomList : second"));
        TfrmLog* viewer = ShowLogViewer(m_owner);
        QVERIFY(viewer);
        QDialog* dialog = openFindDialog(viewer);
        QVERIFY(dialog);
        findWith(dialog, QStringLiteral("GetNomList"), false, false, true);
        // Searching up from the end, the first hit is the last "GetNomList"; the next click goes
        // on upwards to the one before it, which lastIndexOf finds from just before the first hit.
        const int firstHit = reLog(viewer)->textCursor().selectionStart();
        QTest::mouseClick(child<QPushButton>(dialog, "btnFindNext"), Qt::LeftButton);
        const QString text = reLog(viewer)->toPlainText();
        QCOMPARE(firstHit, text.lastIndexOf("GetNomList"));
        QCOMPARE(reLog(viewer)->textCursor().selectionStart(),
                 text.lastIndexOf("GetNomList", firstHit - 1));

        // Cancel only hides the dialog: opening it again brings back the same object with its
        // text.
        QTest::mouseClick(child<QPushButton>(dialog, "btnCancel"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(openFindDialog(viewer), dialog);
        QCOMPARE(child<QLineEdit>(dialog, "eFindText")->text(), QStringLiteral("GetNomList"));
        viewer->close();
    }

    void findDialogMovesOffTheHit()
    {
        TfrmLog* viewer = ShowLogViewer(m_owner);
        QVERIFY(viewer);
        QDialog* dialog = openFindDialog(viewer);
        QVERIFY(dialog);
        QPlainTextEdit* text = reLog(viewer);
        // Put the dialog right over the first line of the log.
        dialog->move(text->viewport()->mapToGlobal(QPoint(0, 0)));

        findWith(dialog, QStringLiteral("InitServer"), false, false, true);

        QVERIFY(text->textCursor().hasSelection());
        // cursorRect is in the viewport's coordinates, so it is mapped to the screen to compare
        // with the dialog's frame, which is a top-level window's frame in screen coordinates.
        const QRect hit(text->viewport()->mapToGlobal(text->cursorRect().topLeft()),
                        text->cursorRect().size());
        QVERIFY2(!dialog->frameGeometry().intersects(hit),
                 qPrintable(QStringLiteral("dialog %1,%2 hit %3,%4")
                                .arg(dialog->frameGeometry().top())
                                .arg(dialog->frameGeometry().bottom())
                                .arg(hit.top())
                                .arg(hit.bottom())));
        viewer->close();
    }
};

SCAN_TEST_CLASS(TestLogViewer)
#include "tst_LogViewer.moc"
