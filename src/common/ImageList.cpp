/*
 * Draws the main window's 16×16 pictures in code and hands them out as icons by index. picture()
 * draws each index once through draw() and keeps the icon in a static cache for later calls.
 * expressPicture() and deliveryPicture() turn a list column's text into one of these icons or into
 * an empty icon.
 */
#include "common/ImageList.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ImageList {
namespace {

// A page of 10×13 pixels at column x, with ruled lines at y = 4, 7 and 10.
void drawSheet(QPainter& p, const QColor& fill, int x = 3)
{
    p.setPen(QColor(90, 90, 90));
    p.setBrush(fill);
    p.drawRect(x, 1, 10, 13);
    p.setPen(QColor(150, 150, 150));
    for (int y = 4; y <= 11; y += 3)
        p.drawLine(x + 2, y, x + 8, y);
}

// A body with a tab above its left end; an open folder adds a lighter flap over the lower part of
// the body.
void drawFolder(QPainter& p, const QColor& fill, bool open)
{
    p.setPen(fill.darker(160));
    p.setBrush(fill);
    p.drawRect(1, 4, 13, 9);
    p.drawRect(1, 2, 5, 2);
    if (open) {
        p.setBrush(fill.lighter(130));
        QPolygon flap({QPoint(3, 7), QPoint(15, 7), QPoint(13, 13), QPoint(1, 13)});
        p.drawPolygon(flap);
    }
}

// Starts from a transparent pixmap with antialiasing, so unpainted parts show the background.
QPixmap draw(int index)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case RedCross:
        p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(3, 3, 12, 12);
        p.drawLine(12, 3, 3, 12);
        break;
    case OpenFolder:
        drawFolder(p, QColor(240, 200, 80), true);
        break;
    case Floppy:
        p.setPen(QColor(20, 20, 60));
        p.setBrush(QColor(40, 60, 140));
        p.drawRect(1, 1, 13, 13);
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 7, 5);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(3, 9, 9, 5);
        break;
    case CircularArrow: {
        p.setPen(QPen(QColor(30, 130, 40), 2));
        // Qt counts angles in sixteenths of a degree, so the arc starts at 60° and sweeps 290°,
        // leaving a gap beside the arrowhead.
        p.drawArc(2, 2, 11, 11, 60 * 16, 290 * 16);
        p.setBrush(QColor(30, 130, 40));
        p.drawPolygon(QPolygon({QPoint(10, 0), QPoint(15, 4), QPoint(9, 6)}));
        break;
    }
    case BluePlus:
        p.setPen(QColor(30, 60, 150));
        p.setBrush(QColor(220, 230, 250));
        p.drawRect(1, 1, 13, 13);
        p.setPen(QPen(QColor(30, 60, 200), 3));
        p.drawLine(8, 4, 8, 12);
        p.drawLine(4, 8, 12, 8);
        break;
    case WindowWithList:
        p.setPen(QColor(40, 40, 90));
        p.setBrush(Qt::white);
        p.drawRect(1, 1, 13, 13);
        p.fillRect(2, 2, 12, 3, QColor(40, 70, 160));
        p.setPen(QColor(80, 80, 80));
        for (int y = 7; y <= 12; y += 2)
            p.drawLine(4, y, 12, y);
        break;
    case Spreadsheet:
        drawSheet(p, Qt::white);
        p.setPen(QColor(30, 130, 40));
        p.drawLine(7, 2, 7, 13);
        break;
    case DocumentStack:
        drawSheet(p, QColor(230, 230, 230), 1);
        drawSheet(p, Qt::white, 4);
        break;
    case Binoculars:
        p.setPen(QColor(20, 20, 20));
        p.setBrush(QColor(60, 60, 60));
        p.drawEllipse(1, 6, 6, 8);
        p.drawEllipse(9, 6, 6, 8);
        p.drawRect(6, 5, 4, 4);
        break;
    case UrgentBook:
        p.setPen(QColor(120, 10, 10));
        p.setBrush(QColor(200, 30, 30));
        p.drawRect(2, 1, 11, 14);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 220, 40));
        p.drawRect(9, 1, 3, 7);
        break;
    case BrownFolder:
        drawFolder(p, QColor(160, 110, 60), false);
        break;
    case YellowNote:
        drawSheet(p, QColor(255, 240, 120));
        break;
    case RedMinus:
        p.setPen(QColor(160, 20, 20));
        p.setBrush(Qt::white);
        p.drawRect(1, 1, 13, 13);
        p.setPen(QPen(QColor(210, 30, 30), 3));
        p.drawLine(4, 8, 12, 8);
        break;
    case DocumentPage:
        drawSheet(p, Qt::white);
        break;
    // This case also catches any index outside the enum, such as a negative one.
    default:
        // Pictures 2 and 6 have no drawing of their own: a plain grey square.
        p.setPen(QColor(120, 120, 120));
        p.setBrush(QColor(220, 220, 220));
        p.drawRect(2, 2, 11, 11);
        break;
    }
    return pixmap;
}

} // namespace

QIcon picture(int index)
{
    static QHash<int, QIcon> cache;
    auto it = cache.find(index);
    if (it == cache.end())
        it = cache.insert(index, QIcon(draw(index)));
    return *it;
}

QIcon expressPicture(const QString& value)
{
    if (value == u"1")
        return picture(UrgentBook);
    if (value == u"0")
        return picture(RedMinus);
    bool ok = false;
    const int code = value.toInt(&ok);
    // Only the plain spelling of a number passes: "03", "+3" and " 3" fail the round trip and get
    // no picture.
    if (ok && QString::number(code) == value) {
        // Codes 2 to 12 shift down by two to pictures 0 to 10, so "5" gives picture 3, Floppy.
        // "13" and any other number fall through to the empty icon.
        if (code >= 2 && code <= 12)
            return picture(code - 2);
        if (code == 14)
            return picture(BrownFolder);
        if (code == 15)
            return picture(YellowNote);
    }
    return {};
}

QIcon deliveryPicture(const QString& value)
{
    // Any text other than "0", empty text included, gives no picture.
    return value == u"0" ? picture(BrownFolder) : QIcon();
}

} // namespace ImageList
