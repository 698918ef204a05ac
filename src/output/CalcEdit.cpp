/*
 * Line editor with a trailing arrow action and Alt+Down that open one calculator popup seeded with
 * the editor's text; an accepted result replaces the text through setText.
 */
#include "output/CalcEdit.h"

#include "output/CalculatorPopup.h"

#include <QAction>
#include <QKeyEvent>
#include <QStyle>

CalcEdit::CalcEdit(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("CalcEdit"));
    QAction* dropDown =
        addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    dropDown->setObjectName(QStringLiteral("calcDropDown"));
    dropDown->setToolTip(QStringLiteral("Калькулятор"));
    connect(dropDown, &QAction::triggered, this, &CalcEdit::showCalculator);
}

void CalcEdit::showCalculator()
{
    // A second request while a popup is open does nothing.
    if (m_popup)
        return;
    m_popup = new CalculatorPopup(text(), this);
    connect(m_popup, &CalculatorPopup::resultAccepted, this, &QLineEdit::setText);
    connect(m_popup, &CalculatorPopup::closed, this, [this] {
        // Deferred deletion, because closed is emitted from inside the popup's own hideEvent.
        m_popup->deleteLater();
        m_popup = nullptr;
    });
    m_popup->adjustSize();
    // The popup's right edge lines up with the editor's right edge, just below the editor.
    m_popup->move(mapToGlobal(QPoint(width() - m_popup->width(), height())));
    m_popup->show();
}

void CalcEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) {
        showCalculator();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
