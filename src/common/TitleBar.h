#pragma once

#include <QFrame>

class QLabel;

// The grey bar with white bold text at the top of a page; it may carry a button at its
// right end.
class TitleBar : public QFrame
{
    Q_OBJECT

public:
    TitleBar(const QString& text, QWidget* parent);

    void setText(const QString& text);
    QString text() const;
    void addRightWidget(QWidget* widget);

private:
    QLabel* m_label;
};
