/*
 * Builds the composition page's widgets and passes the page's calls on to them: the header bar
 * with the status button, the item list over CompositionModel, the read-only notes memo, the item
 * counter and the action buttons. Key presses and double clicks in the list go through
 * eventFilter, which turns Del and double clicks into signals so the list never handles them
 * itself. A change of the list's current row copies that item's note into the memo. The row
 * numbers and the count label change together, and only through Renumber.
 */
#include "composition/CompositionPage.h"

#include "common/ActionButton.h"
#include "common/ScanListView.h"
#include "common/TitleBar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CompositionPage::CompositionPage(const Actions& actions, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsZakaz"));

    // This text shows until showOrderName sets the header.
    pnZakaz = new TitleBar(QStringLiteral("  Ввод составов услуг: ххххххххххххххххххххххх"), this);
    pnZakaz->setObjectName(QStringLiteral("pnZakaz"));
    bStatus = new QPushButton(pnZakaz);
    bStatus->setObjectName(QStringLiteral("bStatus"));
    bStatus->setAutoDefault(false);
    pnZakaz->addRightWidget(bStatus);

    tlZakazList = new ScanListView(this);
    tlZakazList->setObjectName(QStringLiteral("tlZakazList"));
    tlZakazList->setModel(&m_model);
    // The new-barcode flag, the id and the note stay in the model but get no column; the note is
    // shown in the memo instead.
    for (int hidden : {CompositionModel::tlZakazListNew, CompositionModel::tlZakazListId,
                       CompositionModel::tlZakazListNote})
        tlZakazList->setColumnHidden(hidden, true);
    tlZakazList->setColumnWidth(CompositionModel::tlZakazListNum, 40);
    tlZakazList->setColumnWidth(CompositionModel::tlZakazListCode, 110);
    // The nomenclature column takes all spare width. Turning off last-section stretching below
    // keeps the last column at its own width.
    tlZakazList->header()->setSectionResizeMode(CompositionModel::tlZakazListNom,
                                                QHeaderView::Stretch);
    tlZakazList->header()->setStretchLastSection(false);
    // The filter goes on both the list and its viewport: key presses reach the list widget, while
    // mouse events reach the viewport, so eventFilter sees double clicks only through the second
    // install.
    tlZakazList->installEventFilter(this);
    tlZakazList->viewport()->installEventFilter(this);
    // The lambda drops the previous index; only the new current row matters for the memo.
    connect(tlZakazList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { tlZakazListChangeNode(current); });

    auto* notes = new TitleBar(QStringLiteral("  Примечания"), this);
    mNote = new QPlainTextEdit(this);
    mNote->setObjectName(QStringLiteral("mNote"));
    mNote->setReadOnly(true);
    mNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mNote->setMaximumHeight(90);

    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    // Each ActionButton is bound to one of the actions the caller passes in Actions.
    auto* cxButton4 = new ActionButton(actions.addPosition, this);
    cxButton4->setObjectName(QStringLiteral("cxButton4"));
    auto* cxButton3 = new ActionButton(actions.aDelete, this);
    cxButton3->setObjectName(QStringLiteral("cxButton3"));
    auto* cxButton5 = new ActionButton(actions.aaInfo, this);
    cxButton5->setObjectName(QStringLiteral("cxButton5"));
    auto* cxButton2 = new ActionButton(actions.aGetNaklList, this);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    auto* cxButton6 = new QPushButton(QStringLiteral("Назад"), this);
    cxButton6->setObjectName(QStringLiteral("cxButton6"));
    cxButton6->setAutoDefault(false);

    connect(bStatus, &QPushButton::clicked, this, &CompositionPage::statusClicked);
    connect(cxButton6, &QPushButton::clicked, this, &CompositionPage::backRequested);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblCount);
    bottom->addStretch();
    // The casts give the initializer list one element type. The buttons appear left to right in
    // this order, after the counter and a stretch.
    for (QPushButton* b :
         {static_cast<QPushButton*>(cxButton4), static_cast<QPushButton*>(cxButton3),
          static_cast<QPushButton*>(cxButton5), static_cast<QPushButton*>(cxButton2), cxButton6})
        bottom->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(2);
    layout->addWidget(pnZakaz);
    // Stretch 1 gives the list all the height left over, since the memo is capped at 90 pixels.
    layout->addWidget(tlZakazList, 1);
    layout->addWidget(notes);
    layout->addWidget(mNote);
    layout->addLayout(bottom);
}

const ScanItem* CompositionPage::focusedItem() const
{
    const int row = tlZakazList->focusedRow();
    // The pointer is to the model's own row, not to a copy.
    return row >= 0 ? &m_model.row(row) : nullptr;
}

int CompositionPage::focusedRow() const
{
    return tlZakazList->focusedRow();
}

void CompositionPage::focusRow(int row)
{
    tlZakazList->focusRow(row);
}

void CompositionPage::focusList()
{
    tlZakazList->setFocus();
}

void CompositionPage::showOrderName(const QString& name)
{
    // Example: an empty name gives "  Ввод составов услуг" with no colon; the name "A" gives "
    // Ввод составов услуг: (A)".
    if (name.isEmpty())
        pnZakaz->setText(QStringLiteral("  Ввод составов услуг"));
    else
        pnZakaz->setText(QStringLiteral("  Ввод составов услуг: (") + name + u')');
}

void CompositionPage::showNote(const QString& text)
{
    mNote->setPlainText(text);
}

QString CompositionPage::note() const
{
    return mNote->toPlainText();
}

void CompositionPage::setStatusButton(const QString& caption, bool enabled)
{
    bStatus->setText(caption);
    bStatus->setEnabled(enabled);
}

void CompositionPage::setStatusCaption(const QString& caption)
{
    bStatus->setText(caption);
}

void CompositionPage::clickStatus()
{
    // QAbstractButton::click does nothing on a disabled button, so statusClicked is emitted only
    // while the button is enabled.
    bStatus->click();
}

void CompositionPage::suspendListUpdates(bool suspended)
{
    // Calls come in pairs: true before a batch of row changes, false after it, which repaints the
    // list once.
    tlZakazList->setUpdatesEnabled(!suspended);
}

QWidget* CompositionPage::scanControl() const
{
    return tlZakazList;
}

void CompositionPage::Renumber()
{
    m_model.renumber();
    // The count is the model's row count at the time of the call, so it must be called after every
    // append or removal.
    lblCount->setText(QStringLiteral("Всего позиций: ") + QString::number(m_model.rowCount()));
}

void CompositionPage::tlZakazListChangeNode(const QModelIndex& current)
{
    // Focus on no row keeps what the memo shows (the order's comment after a reload). A new
    // row takes the memo's text as its note: the memo is left as it is then.
    if (!current.isValid())
        return;
    // The comparison avoids resetting the memo, and with it its cursor and scroll position, when
    // the text is already the same.
    const QString& note = m_model.row(current.row()).note;
    if (note != mNote->toPlainText())
        mNote->setPlainText(note);
}

bool CompositionPage::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps Del from the list. Other keys, and Del with modifiers, are not told
    // apart: only the key code is checked.
    if (watched == tlZakazList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        emit deleteKeyPressed();
        return true;
    }
    if (watched == tlZakazList->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The event is consumed, so the list's own double-click handling never runs.
        emit listDoubleClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
