#include "frame/BeginPage.h"

#include "common/WorkMode.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

BeginPage::BeginPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsBegin"));

    auto* box = new QGroupBox(QStringLiteral("Режим работы"), this);
    box->setObjectName(QStringLiteral("rgWork"));
    rgWork = new QButtonGroup(this);
    auto* boxLayout = new QVBoxLayout(box);
    for (int mode = 0; mode < WorkModeCount; ++mode) {
        auto* item = new QRadioButton(WorkModeCaption(mode), box);
        item->setObjectName(QStringLiteral("rgWork%1").arg(mode));
        rgWork->addButton(item, mode);
        boxLayout->addWidget(item);
    }
    rgWork->button(wmReception)->setChecked(true);

    memScan = new QPlainTextEdit(QStringLiteral("Проверка..."), this);
    memScan->setObjectName(QStringLiteral("memScan"));
    memScan->setReadOnly(true);
    // Tab leaves the memo, as in any other control; it is never part of a code.
    memScan->setTabChangesFocus(true);
    memScan->hide();

    btnApply = new QPushButton(QStringLiteral("Выбор заявки [ENTER]"), this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    QFont bold = btnApply->font();
    bold.setBold(true);
    btnApply->setFont(bold);
    btnApply->setMinimumHeight(40);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(memScan, 1);
    layout->addStretch();
    layout->addWidget(btnApply);

    connect(btnApply, &QPushButton::clicked, this, &BeginPage::applyRequested);
    connect(rgWork, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            rgWorkPropertiesChange(id);
    });
}

int BeginPage::workMode() const
{
    return rgWork->checkedId();
}

void BeginPage::setWorkMode(int mode)
{
    if (QAbstractButton* item = rgWork->button(mode))
        item->setChecked(true);
}

QWidget* BeginPage::scanControl() const
{
    return memScan;
}

void BeginPage::rgWorkPropertiesChange(int mode)
{
    const bool check = mode == wmCartridgeCheck;
    memScan->setVisible(check);
    btnApply->setEnabled(!check);
    if (check) {
        memScan->setFocus();
        // An arrow key selects the next item and then moves the focus to it, after this
        // handler: the memo takes the focus back once the key is handled.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (memScan->isVisible())
                    memScan->setFocus();
            },
            Qt::QueuedConnection);
    }
    emit workModeChanged(mode);
}
