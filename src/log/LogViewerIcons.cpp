#include "log/LogViewerIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

// Drawn on a 32-unit canvas, rendered at the sizes a toolbar asks for.
QIcon drawnIcon(const std::function<void(QPainter&)>& draw)
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 32.0, size / 32.0);
        draw(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon LogRefreshIcon()
{
    return drawnIcon([](QPainter& p) {
        const QColor green(0x2e, 0x7d, 0x32);
        p.setPen(QPen(green, 3.5, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        // Three quarters of a circle, open at the top right, with the arrow head there.
        p.drawArc(QRectF(5, 5, 22, 22), 60 * 16, 280 * 16);
        QPainterPath head;
        head.moveTo(17, 2);
        head.lineTo(27, 8);
        head.lineTo(17, 14);
        head.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawPath(head);
    });
}

QIcon LogFindIcon()
{
    return drawnIcon([](QPainter& p) {
        const QColor frame(0x37, 0x47, 0x4f);
        p.setPen(QPen(frame, 3));
        p.setBrush(QColor(0xbb, 0xde, 0xfb));
        p.drawEllipse(QRectF(4, 4, 17, 17));
        p.setPen(QPen(frame, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19.5, 19.5), QPointF(28, 28));
    });
}
