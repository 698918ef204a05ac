#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The program's name, version and pictures, shared by the start-up windows.
QString ProgramVersionText();      // "Сканер 5.0"
QPixmap ProgramLogo();             // the logo of the start-up windows
QIcon ProgramIcon();               // the application icon
QIcon TrayPicture(bool connected); // the tray icon: session open or not
