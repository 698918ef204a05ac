#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class ScanListView;
class TitleBar;

// The composition page: the items of the opened order, its notes, the item counter and
// the buttons of the item operations. The status button sits on the header bar.
class CompositionPage : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        QAction* addPosition;
        QAction* aDelete;
        QAction* aaInfo;
        QAction* aGetNaklList;
    };

    CompositionPage(const Actions& actions, QWidget* parent = nullptr);

    TitleBar* pnZakaz = nullptr;
    QPushButton* bStatus = nullptr;
    ScanListView* tlZakazList = nullptr;
    QPlainTextEdit* mNote = nullptr;
    QLabel* lblCount = nullptr;
    QPushButton* cxButton6 = nullptr;  // "Назад"
};
