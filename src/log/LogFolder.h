#pragma once

#include "log/LogEnvironment.h"

#include <QString>

// The folder the log goes to: "LOG/" + the program's name beside the program file where
// that folder can be made and written, else the same under the user's state folder (an
// installed program may not write beside itself). Made on the way; empty when neither
// can be made and written.
QString LogFolder(const LogEnvironment& environment);

// "LOG/" + the program's name beside the program file, whether it can be written or not.
QString LogFolderBesideProgram(const LogEnvironment& environment);
