#pragma once

#include "output/Calculator.h"

#include <QFrame>

class QLabel;

// The drop-down calculator of a number editor: a display and the keys. It starts from the
// editor's number; "=" (or Enter) hands the result over and closes, Esc or a click outside
// closes it without a result. It takes no focus of its own, so an editor in a list stays
// open while it is shown.
class CalculatorPopup : public QFrame
{
    Q_OBJECT

public:
    // The popup belongs to the editor it serves.
    CalculatorPopup(const QString& start, QWidget* editor);

    QString display() const;

signals:
    void resultAccepted(const QString& result);
    // Hidden, with or without a result.
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void press(QChar key);

    Calculator m_calculator;
    QLabel* m_display;
};
