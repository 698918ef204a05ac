#pragma once

#include <QLineEdit>

class CalculatorPopup;

// A number editor with a drop-down calculator: the button at its right end (or Alt+Down)
// opens the calculator on the editor's number, and the calculator's result replaces the
// text. The text itself is free; whoever takes it checks it.
class CalcEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CalcEdit(QWidget* parent = nullptr);

    void showCalculator();
    // The open calculator, nullptr when closed.
    CalculatorPopup* calculator() const { return m_popup; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CalculatorPopup* m_popup = nullptr;
};
