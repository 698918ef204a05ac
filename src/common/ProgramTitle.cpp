#include "common/ProgramTitle.h"

#include <QCoreApplication>

namespace {

QString g_title;

} // namespace

QString ProgramTitle()
{
    // Until one is set, the program's name, as the toolkit's own default would be.
    return g_title.isNull() ? QCoreApplication::applicationName() : g_title;
}

void SetProgramTitle(const QString& title)
{
    g_title = title;
}
