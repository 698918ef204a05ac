#pragma once

#include "output/ReportViewer.h"

#include <QString>

class StatusLine;

namespace db {
class Session;
}

// "Отчет": the server makes the HTML report of an order, the workstation stores it in the
// report file and opens it with the system's HTML viewer.
class HtmlReport
{
public:
    HtmlReport(db::Session& session, StatusLine& statusLine);

    // Runs the report for the order (also for -1 when none is opened: the server answers).
    // Every failure ends in error boxes, but a lost connection, which the main window tells,
    // and in the log with its whole text; nothing reaches the caller.
    void aReportExecute(qint64 orderId);

    // The viewer that opens the report file; the system's unless a test sets its own.
    void setViewer(ReportViewer& viewer) { m_viewer = &viewer; }

    // The user's part of a server error: a text holding "ORA-20010:" from its 11th
    // character (just past that code when it leads) up to its first line feed, empty when
    // there is none; any other text as it is.
    static QString shortMessage(const QString& errorText);

private:
    void run(qint64 orderId);
    // The two error boxes of a failed report: the error as the operator is shown it (a
    // server's message without the server's call stack), then the user's message cut from
    // the whole text (an error of the user's code), or the same text again.
    void showFailure(const QString& shown, const QString& whole);

    db::Session& m_session;
    StatusLine& m_statusLine;
    SystemReportViewer m_systemViewer;
    ReportViewer* m_viewer = &m_systemViewer;
};
