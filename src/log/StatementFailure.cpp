#include "log/StatementFailure.h"

#include "common/MessageBoxes.h"
#include "log/LogFile.h"

void ReportFailure(const db::Error& error, const QString& box, const QString& logPrefix)
{
    // A lost connection is told once, by the main window, not by every operation it stopped.
    if (!box.isEmpty() && !error.isConnectionFailure())
        ShowError(box);
    WriteLog(logPrefix + error.message());
}
