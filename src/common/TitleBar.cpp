/*
 * A frame with its own grey palette and a bold plain-text label; the label takes the stretch, so
 * widgets added later sit at the right end.
 */
#include "common/TitleBar.h"

#include <QHBoxLayout>
#include <QLabel>

TitleBar::TitleBar(const QString& text, QWidget* parent)
    : QFrame(parent), m_label(new QLabel(text, this))
{
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    grey.setColor(QPalette::WindowText, Qt::white);
    setPalette(grey);
    QFont bold = m_label->font();
    bold.setBold(true);
    m_label->setFont(bold);
    // The captions start with blanks of their own; keep them.
    m_label->setTextFormat(Qt::PlainText);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 4, 4, 4);
    layout->addWidget(m_label, 1);
}

void TitleBar::setText(const QString& text)
{
    m_label->setText(text);
}

QString TitleBar::text() const
{
    return m_label->text();
}

void TitleBar::addRightWidget(QWidget* widget)
{
    // layout() is the QHBoxLayout from the constructor; each widget goes after the label, with the
    // last one added rightmost.
    layout()->addWidget(widget);
}
