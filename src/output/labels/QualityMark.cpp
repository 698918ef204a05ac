/*
 * Draws the quality mark once into an ARGB image and hands out the same greyscale copy on every
 * call. drawMark paints a double rounded border, a toothed seal with a white tick, and two lines
 * of bold text turned to read upwards.
 */
#include "output/labels/QualityMark.h"

#include "output/labels/LabelFonts.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

QImage drawMark()
{
    // Makes the label fonts available before the Tahoma face below is chosen.
    EnsureLabelFonts();
    constexpr int Width = 337;
    constexpr int Height = 600;
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A double border.
    p.setPen(QPen(QColor(40, 40, 40), 14));
    p.drawRoundedRect(QRectF(10, 10, Width - 20, Height - 20), 36, 36);
    p.setPen(QPen(QColor(110, 110, 110), 4));
    p.drawRoundedRect(QRectF(32, 32, Width - 64, Height - 64), 22, 22);

    // The seal: a toothed ring round a tick, in the upper part.
    const QPointF centre(Width / 2.0, 160);
    QPainterPath ring;
    constexpr int Teeth = 24;
    // 48 points alternate between radius 112 and 100 in steps of pi/24 (7.5 degrees), which gives
    // 24 teeth round the centre.
    for (int i = 0; i < 2 * Teeth; ++i) {
        const double radius = i % 2 ? 100 : 112;
        const double angle = i * 3.14159265358979 / Teeth;
        const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        i == 0 ? ring.moveTo(point) : ring.lineTo(point);
    }
    ring.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 70));
    p.drawPath(ring);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 84, 84);
    p.setBrush(QColor(150, 150, 150));
    p.drawEllipse(centre, 75, 75);
    QPainterPath tick;
    tick.moveTo(centre + QPointF(-44, 2));
    tick.lineTo(centre + QPointF(-12, 36));
    tick.lineTo(centre + QPointF(48, -34));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);

    // The words, turned to read from the bottom upwards, in the lower part.
    p.save();
    // The origin moves to 50 pixels above the bottom and turns by -90 degrees, so x runs up the
    // picture and y runs across it to the right.
    p.translate(0, Height - 50);
    p.rotate(-90);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(42);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(30, 30, 30));
    // In the turned frame this rectangle spans picture heights from 550 up to 290 and columns 50
    // to 287.
    p.drawText(QRectF(0, 50, 260, Width - 100), Qt::AlignCenter,
               QStringLiteral("СТАНДАРТ\nКАЧЕСТВА"));
    p.restore();
    p.end();
    return image.convertToFormat(QImage::Format_Grayscale8);
}

} // namespace

const QImage& QualityMark()
{
    // The mark is drawn on the first call only, and later calls return the same image.
    static const QImage mark = drawMark();
    return mark;
}
