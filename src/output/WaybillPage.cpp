/*
 * Builds the waybill page: a title bar with the completion action's button, the waybill list view
 * on a WaybillModel with a CalcEditDelegate in the quantity column, a counter label and a back
 * button. It offers focus, repaint and counter helpers for WaybillList, and relays the model's
 * quantity edits as quantityEdited through a queued connection.
 */
#include "output/WaybillPage.h"

#include "common/ActionButton.h"
#include "common/TitleBar.h"
#include "output/CalcEditDelegate.h"
#include "output/WaybillListView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WaybillPage::WaybillPage(QAction* aNaklDone, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsRashod"));

    auto* pnRashod = new TitleBar(QStringLiteral("  Расходные накладные по услуге"), this);
    pnRashod->setObjectName(QStringLiteral("pnRashod"));
    auto* cxButton1 = new ActionButton(aNaklDone, pnRashod);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    pnRashod->addRightWidget(cxButton1);

    tlRashod = new WaybillListView(this);
    tlRashod->setObjectName(QStringLiteral("tlRashod"));
    tlRashod->setModel(&m_model);
    connect(tlRashod, &QAbstractItemView::doubleClicked, this, &WaybillPage::listDoubleClicked);
    // The delegate has the view as its parent, so the view deletes it.
    tlRashod->setItemDelegateForColumn(WaybillModel::tlRashodCount, new CalcEditDelegate(tlRashod));
    // The id columns stay in the model for lookups but are not shown.
    tlRashod->setColumnHidden(WaybillModel::tlRashodId, true);
    tlRashod->setColumnHidden(WaybillModel::tlRashodIdNakl, true);
    tlRashod->setColumnWidth(WaybillModel::tlRashodNum, 40);
    tlRashod->setColumnWidth(WaybillModel::tlRashodType, 140);
    tlRashod->setColumnWidth(WaybillModel::tlRashodCount, 110);
    // With last-section stretch off, the name column alone takes the remaining width instead of
    // the hidden last column.
    tlRashod->header()->setStretchLastSection(false);
    tlRashod->header()->setSectionResizeMode(WaybillModel::tlRashodNom, QHeaderView::Stretch);
    // The save may ask and warn: let the editor close first.
    connect(&m_model, &WaybillModel::quantityEntered, this, &WaybillPage::quantityEdited,
            Qt::QueuedConnection);

    lblCntNakl = new QLabel(this);
    lblCntNakl->setObjectName(QStringLiteral("lblCntNakl"));
    auto* bbZakList = new QPushButton(QStringLiteral("Назад"), this);
    bbZakList->setObjectName(QStringLiteral("bbZakList"));
    bbZakList->setAutoDefault(false);
    connect(bbZakList, &QPushButton::clicked, this, &WaybillPage::backRequested);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblCntNakl);
    bottom->addStretch();
    bottom->addWidget(bbZakList);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(pnRashod);
    layout->addWidget(tlRashod, 1);
    layout->addLayout(bottom);
}

const WaybillLine* WaybillPage::focusedLine() const
{
    // A negative row means no row is focused and gives nullptr.
    const int row = tlRashod->focusedRow();
    // The pointer refers into the model and holds only until its rows change, as the next
    // GetNaklList does.
    return row >= 0 ? &m_model.row(row) : nullptr;
}

void WaybillPage::focusRow(int row)
{
    // The base call runs even for -1; the current index moves to the quantity cell only for an
    // existing row, so row 2 of 5 focuses cell (2, tlRashodCount).
    tlRashod->focusRow(row);
    // The quantity is the cell an operator works in: typing there edits it.
    if (row >= 0 && row < m_model.rowCount())
        tlRashod->setCurrentIndex(m_model.index(row, WaybillModel::tlRashodCount));
}

void WaybillPage::focusList()
{
    tlRashod->setFocus();
}

void WaybillPage::suspendListUpdates(bool suspended)
{
    // WaybillList::readRows turns this on before refilling and off again through its guard.
    tlRashod->setUpdatesEnabled(!suspended);
}

void WaybillPage::showCount()
{
    // With 12 rows the label reads "Всего позиций: 12".
    lblCntNakl->setText(QStringLiteral("Всего позиций: ") + QString::number(m_model.rowCount()));
}
