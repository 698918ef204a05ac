/*
 * Builds the find dialog's controls and turns them into a findNext signal carrying the text and
 * QTextDocument flags; the dialog does no searching itself. Find next is enabled only while the
 * text field is non-empty. Cancel rejects the dialog, which hides it while the fields keep their
 * values.
 */
#include "log/LogFindDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TLogFindDialog::TLogFindDialog(QWidget* parent)
    : QDialog(parent), eFindText(new QLineEdit(this)),
      cbWholeWord(new QCheckBox(QStringLiteral("Только слово целиком"), this)),
      cbMatchCase(new QCheckBox(QStringLiteral("С учетом регистра"), this)),
      rbUp(new QRadioButton(QStringLiteral("Вверх"), this)),
      rbDown(new QRadioButton(QStringLiteral("Вниз"), this)),
      btnFindNext(new QPushButton(QStringLiteral("Найти далее"), this))
{
    setObjectName(QStringLiteral("dlgFind"));
    setWindowTitle(QStringLiteral("Найти"));
    // Non-modal, so the operator can keep working in the viewer between searches.
    setModal(false);
    eFindText->setObjectName(QStringLiteral("eFindText"));
    cbWholeWord->setObjectName(QStringLiteral("cbWholeWord"));
    cbMatchCase->setObjectName(QStringLiteral("cbMatchCase"));
    rbUp->setObjectName(QStringLiteral("rbUp"));
    rbDown->setObjectName(QStringLiteral("rbDown"));
    btnFindNext->setObjectName(QStringLiteral("btnFindNext"));
    // Down is the initial direction, so findFlags starts without FindBackward.
    rbDown->setChecked(true);

    auto* label = new QLabel(QStringLiteral("&Что:"), this);
    label->setBuddy(eFindText);
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(label);
    textRow->addWidget(eFindText, 1);

    auto* direction = new QGroupBox(QStringLiteral("Направление"), this);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(rbUp);
    directionLayout->addWidget(rbDown);

    auto* checks = new QVBoxLayout;
    checks->addStretch();
    checks->addWidget(cbWholeWord);
    checks->addWidget(cbMatchCase);
    auto* optionsRow = new QHBoxLayout;
    optionsRow->addLayout(checks);
    optionsRow->addWidget(direction);

    auto* left = new QVBoxLayout;
    left->addLayout(textRow);
    left->addLayout(optionsRow);

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    // As the default button, Find next is pressed by Enter in the text field.
    btnFindNext->setDefault(true);
    buttons->addButton(btnFindNext, QDialogButtonBox::ActionRole);
    QPushButton* btnCancel =
        buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(buttons);

    connect(eFindText, &QLineEdit::textChanged, this, &TLogFindDialog::updateFindButton);
    connect(btnFindNext, &QPushButton::clicked, this,
            [this] { emit findNext(findText(), findFlags()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Called once here so that the button starts disabled for the empty field.
    updateFindButton();
}

QString TLogFindDialog::findText() const
{
    return eFindText->text();
}

QTextDocument::FindFlags TLogFindDialog::findFlags() const
{
    // For example, Up with Match case gives FindBackward | FindCaseSensitively. Down with no boxes
    // checked gives empty flags, which mean a forward, case-insensitive search.
    QTextDocument::FindFlags flags;
    if (rbUp->isChecked())
        flags |= QTextDocument::FindBackward;
    if (cbMatchCase->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (cbWholeWord->isChecked())
        flags |= QTextDocument::FindWholeWords;
    return flags;
}

void TLogFindDialog::updateFindButton()
{
    btnFindNext->setEnabled(!eFindText->text().isEmpty());
}
