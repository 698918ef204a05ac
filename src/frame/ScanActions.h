#pragma once

#include <QObject>

class QAction;
class QWidget;

// The main window's actions with their captions, hints, pictures and shortcuts. The
// shortcuts work on every page while the action is enabled; each operation checks its
// own preconditions.
class ScanActions : public QObject
{
    Q_OBJECT

public:
    // The actions are added to `window`, so their shortcuts reach every page.
    explicit ScanActions(QWidget* window);

    QAction* aDelete;
    QAction* aSave;
    QAction* aRefresh;
    QAction* addPosition;
    QAction* aaInfo;
    QAction* aProtocol;
    QAction* aGetNaklList;
    QAction* aNaklDone;
    QAction* aReport;
    QAction* aAddPosition;
    QAction* aFindOrder;
    QAction* aPrintEtik;
    QAction* aPrintEtik_New;
    QAction* aCommandCodes;
};
