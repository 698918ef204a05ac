#pragma once

#include <QIcon>

// The two toolbar pictures of the log viewer, drawn so that they look the same on every
// platform and icon theme.
QIcon LogRefreshIcon();
QIcon LogFindIcon();
