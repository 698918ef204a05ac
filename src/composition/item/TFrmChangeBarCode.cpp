/*
 * A dialog for getting a replacement barcode, either scanned into the memo or typed into the edit.
 * A scanned code is copied into the edit and checked at once, but not accepted. OK checks the edit
 * again and accepts only a valid code, which the caller reads with barCode(). Esc pressed in the
 * edit is swallowed and does not close the window.
 */
#include "composition/item/TFrmChangeBarCode.h"

#include "common/MessageBoxes.h"
#include "common/OkCancelButtons.h"
#include "common/StringTools.h"
#include "composition/item/ScanMemo.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TFrmChangeBarCode::TFrmChangeBarCode(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmChangeBarCode"));
    setWindowTitle(QStringLiteral("Замена штрих-кода"));

    memScan = new ScanMemo(QStringLiteral("Ожидание сканирования..."), this);
    memScan->setObjectName(QStringLiteral("memScan"));
    eBarCode = new QLineEdit(this);
    eBarCode->setObjectName(QStringLiteral("eBarCode"));
    // Esc typed into the barcode is the edit's own key, not the window's.
    eBarCode->installEventFilter(this);
    const OkCancelButtons buttons(this);
    btnFilterOk = buttons.ok;
    UltraButton1 = buttons.cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memScan, 1);
    layout->addWidget(eBarCode);
    layout->addLayout(buttons.row);
    setFixedSize(320, 190);
    // rect() already has the fixed 320 by 190 size, so the window lands centred on the primary
    // screen's free area.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(memScan, &ScanMemo::codeScanned, this, &TFrmChangeBarCode::memScanKeyPress);
    connect(btnFilterOk, &QPushButton::clicked, this, &TFrmChangeBarCode::btnFilterOkClick);
    connect(UltraButton1, &QPushButton::clicked, this, &QDialog::reject);
    memScan->setFocus();
}

bool TFrmChangeBarCode::CheckBarCode() const
{
    const QString code = eBarCode->text();
    // A code is valid only if it has exactly 12 characters, passes IsDigitsOrBlanks and starts
    // with '7'. A 13-character code fails on length alone.
    return IsDigitsOrBlanks(code) && code.size() == 12 && code.startsWith(u'7');
}

QString TFrmChangeBarCode::barCode() const
{
    return eBarCode->text();
}

bool TFrmChangeBarCode::event(QEvent* event)
{
    // FormActivate: the next scan goes to the memo.
    if (event->type() == QEvent::WindowActivate)
        memScan->setFocus();
    return QDialog::event(event);
}

void TFrmChangeBarCode::keyPressEvent(QKeyEvent* event)
{
    // FormKeyDown: only keys that no control took reach the window; Esc closes it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFrmChangeBarCode::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == eBarCode && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return true;
    return QDialog::eventFilter(watched, event);
}

void TFrmChangeBarCode::memScanKeyPress(const QString& code)
{
    eBarCode->setText(code);
    // An invalid scan stays in the edit and the focus returns to the memo for a rescan. A valid
    // scan still needs OK.
    if (!CheckBarCode()) {
        ShowError(QStringLiteral("Неверный штрих-код! Повторите"));
        memScan->setFocus();
    }
}

void TFrmChangeBarCode::btnFilterOkClick()
{
    if (!CheckBarCode()) {
        ShowError(QStringLiteral("Неверный штрих-код!"));
        return;
    }
    accept();
}
