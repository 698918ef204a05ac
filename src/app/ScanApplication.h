#pragma once

#include <QApplication>

// The program's application object. An error that no operation caught ends the event
// handler it came from and is shown in an error box; the program goes on.
class ScanApplication : public QApplication
{
    Q_OBJECT

public:
    ScanApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
