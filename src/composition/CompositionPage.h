#pragma once

#include "composition/CompositionModel.h"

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

    CompositionModel& model() { return m_model; }
    const CompositionModel& model() const { return m_model; }
    // The focused item, nullptr when no row is focused.
    const ScanItem* focusedItem() const;
    // Numbers the rows 1..n and shows their count in lblCount.
    void Renumber();

    TitleBar* pnZakaz = nullptr;
    QPushButton* bStatus = nullptr;
    ScanListView* tlZakazList = nullptr;
    QPlainTextEdit* mNote = nullptr;
    QLabel* lblCount = nullptr;
    QPushButton* cxButton6 = nullptr; // "Назад"

signals:
    // Del in the list, whatever modifier keys are held.
    void deleteKeyPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tlZakazListChangeNode(const QModelIndex& current);

    CompositionModel m_model;
};
