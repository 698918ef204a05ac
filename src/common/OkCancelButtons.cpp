/*
 * Creates both buttons as the window's children and puts them after a stretch in one row; the row
 * has no parent until the window places it.
 */
#include "common/OkCancelButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

OkCancelButtons::OkCancelButtons(QWidget* window)
    : ok(new QPushButton(QStringLiteral("ОК"), window)),
      cancel(new QPushButton(QStringLiteral("Cancel"), window)), row(new QHBoxLayout)
{
    ok->setObjectName(QStringLiteral("btnFilterOk"));
    ok->setDefault(true);
    cancel->setObjectName(QStringLiteral("UltraButton1"));
    // Focusing Cancel does not make it the default, so within a dialog Enter keeps pressing ok.
    cancel->setAutoDefault(false);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
}
