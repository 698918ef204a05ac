#pragma once

#include <QString>

// The program's title: what its message boxes carry in their title bar. The logon window
// sets it first, start-up replaces it. It is ours alone: the toolkit's application
// display name stays unset, since the toolkit would append that to every window caption.
QString ProgramTitle();
void SetProgramTitle(const QString& title);
