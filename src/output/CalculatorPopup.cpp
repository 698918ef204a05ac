/*
 * Shows a display label over a grid of buttons built from the Keys table, and feeds button clicks
 * and typed keys into one Calculator, refreshing the label after each key. An "=" that gives a
 * value emits resultAccepted and closes; every hide, with or without a result, emits closed.
 */
#include "output/CalculatorPopup.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// One button: the key fed to the calculator, its caption, its object name, and its grid cell and
// span.
struct Key
{
    QChar key;
    const char* caption;
    const char* name;
    int row, column, rowSpan, columnSpan;
};

// Rows of a pocket calculator; "=" stands two rows high, "0" two columns wide.
const Key Keys[] = {
    {u'C', "C", "calcClear", 0, 0, 1, 1},  {u'\b', "←", "calcBack", 0, 1, 1, 1},
    {u'/', "/", "calcDivide", 0, 2, 1, 1}, {u'*', "*", "calcTimes", 0, 3, 1, 1},
    {u'7', "7", "calc7", 1, 0, 1, 1},      {u'8', "8", "calc8", 1, 1, 1, 1},
    {u'9', "9", "calc9", 1, 2, 1, 1},      {u'-', "-", "calcMinus", 1, 3, 1, 1},
    {u'4', "4", "calc4", 2, 0, 1, 1},      {u'5', "5", "calc5", 2, 1, 1, 1},
    {u'6', "6", "calc6", 2, 2, 1, 1},      {u'+', "+", "calcPlus", 2, 3, 1, 1},
    {u'1', "1", "calc1", 3, 0, 1, 1},      {u'2', "2", "calc2", 3, 1, 1, 1},
    {u'3', "3", "calc3", 3, 2, 1, 1},      {u'=', "=", "calcEquals", 3, 3, 2, 1},
    {u'0', "0", "calc0", 4, 0, 1, 2},      {u'.', ".", "calcPoint", 4, 2, 1, 1},
};

} // namespace

CalculatorPopup::CalculatorPopup(const QString& start, QWidget* editor)
    : QFrame(editor, Qt::Popup), m_calculator(start), m_display(new QLabel(this))
{
    setObjectName(QStringLiteral("CalculatorPopup"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_display->setObjectName(QStringLiteral("calcDisplay"));
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_display->setAutoFillBackground(true);
    QPalette white = m_display->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_display->setPalette(white);
    m_display->setText(m_calculator.display());

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    // The display fills row 0 across the four columns, hence each key is placed one row lower than
    // its table row.
    grid->addWidget(m_display, 0, 0, 1, 4);
    for (const Key& k : Keys) {
        auto* button = new QPushButton(QString::fromUtf8(k.caption), this);
        button->setObjectName(QLatin1String(k.name));
        // Buttons never take focus, so clicking one leaves keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumSize(32, 26);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        const QChar key = k.key;
        connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
        grid->addWidget(button, k.row + 1, k.column, k.rowSpan, k.columnSpan);
    }
}

QString CalculatorPopup::display() const
{
    return m_display->text();
}

void CalculatorPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        press(u'=');
        return;
    case Qt::Key_Backspace:
        press(u'\b');
        return;
    case Qt::Key_Delete:
        press(u'C');
        return;
    default:
        break;
    }
    const QString text = event->text();
    // The decimal comma of the keypad counts as the point; clearing is Del, not a letter.
    const QChar key = text.size() == 1 ? (text.front() == u',' ? u'.' : text.front()) : QChar();
    if (key != u'C' && Calculator::isKey(key)) {
        press(key);
        return;
    }
    QFrame::keyPressEvent(event);
}

void CalculatorPopup::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    // Emitted for every hide, so the owning editor can release the popup whichever way it was
    // closed.
    emit closed();
}

void CalculatorPopup::press(QChar key)
{
    m_calculator.press(key);
    m_display->setText(m_calculator.display());
    // When "=" ends in the division error, the popup stays open showing the error text and hands
    // nothing over.
    if (key == u'=' && m_calculator.hasValue()) {
        emit resultAccepted(m_calculator.display());
        close();
    }
}
