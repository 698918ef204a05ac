#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <stdexcept>

class QPainter;

// An EAN-13 symbol as zint encodes it: its bars, quiet zones and human-readable digits, at
// the standard module width of 0.33 mm and the standard bar height.
class EanSymbol
{
public:
    // `code` is all 13 digits; zint refuses a wrong check digit (std::invalid_argument with
    // its text), so the codes are checked, not silently corrected.
    explicit EanSymbol(const QString& code);

    // The whole symbol with its quiet zones and digits.
    QSizeF sizeMm() const { return m_size; }
    void paint(QPainter& painter, QPointF topLeftMm, double pxPerMm) const;

private:
    struct Digits
    {
        QString text;
        QPointF baselineMm; // at the run's left, centre or right end, by `align`
        double sizeMm;
        Qt::Alignment align;
    };

    QList<QRectF> m_bars;
    QList<Digits> m_digits;
    QSizeF m_size;
};
