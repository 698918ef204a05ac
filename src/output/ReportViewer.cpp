/*
 * Opens a file with the program the desktop associates with it, and reports whether one started.
 */
#include "output/ReportViewer.h"

#include <QDesktopServices>
#include <QUrl>

bool SystemReportViewer::open(const QString& filePath)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
}
