/*
 * Builds the status bar from two framed labels, a vertical separator and a progress bar, added
 * left to right as normal widgets. Only bbStatusDescr changes after construction: setStatusDescr
 * is the StatusLine write, and statusDescr reads it back.
 */
#include "frame/ScanStatusBar.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>

ScanStatusBar::ScanStatusBar(QWidget* parent)
    : QStatusBar(parent),
      bbStatusText(new QLabel(QStringLiteral("Текст статуса выполнения"), this)),
      bbStatusDescr(new QLabel(QStringLiteral("Сохранение..."), this)),
      bbProgress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("StatusBar"));
    setSizeGripEnabled(false);

    bbStatusText->setObjectName(QStringLiteral("bbStatusText"));
    bbStatusText->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Fixed width, so long texts are cut rather than pushing the other widgets aside.
    bbStatusText->setFixedWidth(400);

    bbStatusDescr->setObjectName(QStringLiteral("bbStatusDescr"));
    bbStatusDescr->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bbStatusDescr->setMinimumWidth(150);
    bbStatusDescr->setToolTip(QStringLiteral("Сохранение"));

    auto* separator = new QFrame(this);
    separator->setFrameStyle(QFrame::VLine | QFrame::Sunken);

    bbProgress->setObjectName(QStringLiteral("bbProgress"));
    bbProgress->setFixedWidth(150);
    // The bar is fixed at 50 of 0–100 with its text hidden; nothing here moves it.
    bbProgress->setRange(0, 100);
    bbProgress->setValue(50);
    bbProgress->setTextVisible(false);
    bbProgress->setToolTip(QStringLiteral("Статус выполнения"));

    // These are normal, not permanent, widgets, so a temporary QStatusBar message hides them while
    // it shows.
    addWidget(bbStatusText);
    addWidget(bbStatusDescr);
    addWidget(separator);
    addWidget(bbProgress);
}

void ScanStatusBar::setStatusDescr(const QString& text)
{
    bbStatusDescr->setText(text);
}

QString ScanStatusBar::statusDescr() const
{
    return bbStatusDescr->text();
}
