#pragma once

#include "db/Error.h"

#include <QString>

// The program's way of reporting a failed statement: the operation's own error box first
// (none when the text is empty), then the log line with the operation's name, " : " and the
// error text (for example "GetNomList : ..."). A failure because the connection is gone
// only writes the log line: the main window tells the operator about the connection.
void ReportFailure(const db::Error& error, const QString& box, const QString& logPrefix);

// Runs an operation's server work; a database error is reported as above and the call
// returns false. Other errors reach the caller.
template <class Work> bool RunReported(const QString& box, const QString& logPrefix, Work&& work)
{
    try {
        work();
        return true;
    } catch (const db::Error& error) {
        ReportFailure(error, box, logPrefix);
        return false;
    }
}
