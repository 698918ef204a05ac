/*
 * Builds the start page: a group of radio buttons, one per work mode, a read-only memo for scanned
 * codes and a bold apply button. Choosing the cartridge check shows the memo, gives it the focus
 * and disables the button; any other mode hides the memo and enables the button. Every radio
 * button's key presses pass through eventFilter(), which keeps the focus on the memo while arrow
 * keys move between modes.
 */
#include "frame/BeginPage.h"

#include "common/WorkMode.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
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
        // The button's id is the mode number, so checkedId() and button(mode) map directly between
        // modes and buttons.
        rgWork->addButton(item, mode);
        item->installEventFilter(this);
        boxLayout->addWidget(item);
    }
    // Checked before the idToggled connection is made, so the start mode does not run
    // rgWorkPropertiesChange() and the memo stays hidden.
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
    // idToggled also fires for the button that turns off; only the one turning on counts.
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
    // An unknown mode leaves the selection as it is.
    if (QAbstractButton* item = rgWork->button(mode))
        item->setChecked(true);
}

QWidget* BeginPage::scanControl() const
{
    return memScan;
}

bool BeginPage::eventFilter(QObject* watched, QEvent* event)
{
    // An arrow key selects the next item and then moves the focus to it, after the change
    // handler gave the memo the focus: the memo takes it back once the key is handled.
    if (event->type() != QEvent::KeyPress || m_arrowKey)
        return QWidget::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right: {
        m_arrowKey = true;
        // The key is delivered again with m_arrowKey set, so this filter lets it through to the
        // radio button. The button's own handling changes the selection and the focus; only then
        // does the focus go back to the memo.
        const bool handled = QCoreApplication::sendEvent(watched, event);
        m_arrowKey = false;
        // The memo is visible only in the cartridge check.
        if (memScan->isVisible())
            memScan->setFocus();
        return handled;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void BeginPage::rgWorkPropertiesChange(int mode)
{
    const bool check = mode == wmCartridgeCheck;
    memScan->setVisible(check);
    btnApply->setEnabled(!check);
    if (check)
        memScan->setFocus();
    // Emitted after the page is updated, each time a mode becomes checked.
    emit workModeChanged(mode);
}
