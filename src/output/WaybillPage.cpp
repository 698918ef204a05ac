#include "output/WaybillPage.h"

#include "common/ActionButton.h"
#include "common/ScanListView.h"
#include "common/TitleBar.h"

#include <QHBoxLayout>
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

    tlRashod = new ScanListView(this);
    tlRashod->setObjectName(QStringLiteral("tlRashod"));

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
