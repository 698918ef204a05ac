#pragma once

#include <functional>

class TdlgLogOn;
class TFrmScan;

// The program's own start on the database the machine-wide settings name: the start-up
// picture, the logon window, the real main window and its main loop. Does `atLogon` with the
// logon window once it is up, then logs on as "operator" and, once the main loop runs, does
// `whenRunning` with the main window (which ends the program by closing it). Returns
// start-up's exit code.
int RunProgramLoggedOn(const std::function<void(TFrmScan&)>& whenRunning,
                       const std::function<void(TdlgLogOn&)>& atLogon = {});
