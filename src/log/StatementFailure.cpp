#include "log/StatementFailure.h"

#include "common/MessageBoxes.h"
#include "log/LogFile.h"

void ReportFailure(const db::Error& error, const QString& box, const QString& logPrefix)
{
    if (!box.isEmpty())
        ShowError(box);
    WriteLog(logPrefix + error.message());
}
