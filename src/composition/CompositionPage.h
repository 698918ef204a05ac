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
    int focusedRow() const;
    // Focuses a row (none for -1) and shows it.
    void focusRow(int row);
    void focusList();
    // Numbers the rows 1..n and shows their count in lblCount.
    void Renumber();

    // The header: "  Ввод составов услуг: (" + the order's name + ")".
    void showOrderName(const QString& name);
    // The notes memo: the order's comment after a load, the focused item's note after.
    void showNote(const QString& text);
    QString note() const;
    // The status button's caption and enabled state.
    void setStatusButton(const QString& caption, bool enabled);
    void setStatusCaption(const QString& caption);
    // Presses the status button as a click would (nothing while it is disabled).
    void clickStatus();

    // Holds back repainting the list while many rows change.
    void suspendListUpdates(bool suspended);

    // For the main window's key routing: the list whose typed characters are scanner input.
    QWidget* scanControl() const;

signals:
    // Del in the list, whatever modifier keys are held.
    void deleteKeyPressed();
    // A double click anywhere in the list (the row under the mouse is focused first).
    void listDoubleClicked();
    void statusClicked();
    void backRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tlZakazListChangeNode(const QModelIndex& current);

    CompositionModel m_model;
    TitleBar* pnZakaz = nullptr;
    QPushButton* bStatus = nullptr;
    ScanListView* tlZakazList = nullptr;
    QPlainTextEdit* mNote = nullptr;
    QLabel* lblCount = nullptr;
};
