/*
 * Builds the search dialog: a text field, the name/ID choice, the fc option and OK/Cancel. OK
 * checks the text against the caller's mode before accepting, and pattern() turns the text into a
 * wildcard form for name searches. The defaults are name search with fc on.
 */
#include "common/TFrmSearchText.h"

#include "common/MessageBoxes.h"
#include "common/OkCancelButtons.h"
#include "common/StringTools.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TFrmSearchText::TFrmSearchText(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSearchText"));
    setWindowTitle(QStringLiteral("Поиск"));

    SText = new QLineEdit(this);
    SText->setObjectName(QStringLiteral("SText"));
    SText->setMinimumWidth(260);
    fc = new QCheckBox(QStringLiteral("Включает"), this);
    fc->setObjectName(QStringLiteral("fc"));
    fc->setChecked(true);
    rb1 = new QRadioButton(QStringLiteral("По имени"), this);
    rb1->setObjectName(QStringLiteral("rb1"));
    rb1->setChecked(true);
    rb2 = new QRadioButton(QStringLiteral("По ID"), this);
    rb2->setObjectName(QStringLiteral("rb2"));
    const OkCancelButtons buttons(this);
    btnFilterOk = buttons.ok;
    UltraButton1 = buttons.cancel;

    auto* grid = new QGridLayout(this);
    grid->addWidget(SText, 0, 0, 1, 3);
    grid->addWidget(rb1, 1, 0);
    grid->addWidget(rb2, 1, 1);
    grid->addWidget(fc, 1, 2);
    grid->addLayout(buttons.row, 2, 0, 1, 3);
    // The dialog takes its layout's size and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnFilterOk, &QPushButton::clicked, this, &TFrmSearchText::btnFilterOkClick);
    connect(UltraButton1, &QPushButton::clicked, this, &QDialog::reject);
    // clicked comes only from the user, so a caller that checks rb2 in code leaves fc enabled.
    connect(rb1, &QRadioButton::clicked, this, &TFrmSearchText::updateOptions);
    connect(rb2, &QRadioButton::clicked, this, &TFrmSearchText::updateOptions);
}

QString TFrmSearchText::text() const
{
    return SText->text();
}

QString TFrmSearchText::pattern() const
{
    if (!rb1->isChecked())
        return {};
    // With fc on, "abc" gives "%abc%"; with it off, "abc%".
    return fc->isChecked() ? u'%' + text() + u'%' : text() + u'%';
}

void TFrmSearchText::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A text given beforehand is a suggestion: typing or a scan replaces it.
    SText->setFocus();
    SText->selectAll();
}

void TFrmSearchText::updateOptions()
{
    fc->setEnabled(rb1->isChecked());
}

void TFrmSearchText::btnFilterOkClick()
{
    const QString value = text();
    // An empty text fails too, since IsDigitsOrBlanks rejects it; a failed check leaves the dialog
    // open.
    if (m_mode == smText && rb2->isChecked() && !IsDigitsOrBlanks(value)) {
        ShowError(QStringLiteral("Необходимо ввести число!"));
        return;
    }
    // The barcode check ignores the radio buttons; smNone accepts any text.
    if (m_mode == smBarcode && (value.size() != 12 || !IsDigitsOrBlanks(value))) {
        ShowError(QStringLiteral("Неверный штрих-код!"));
        return;
    }
    accept();
}
