/*
 * Lays out a label text with Qt's text layout in an unrotated frame whose line width is the box's
 * height. It then paints the layout through a painter turned by -90 degrees at the box's
 * bottom-left corner. When the object asks for markup, its marked runs become format ranges on the
 * layout.
 */
#include "output/labels/RotatedText.h"

#include "output/labels/LabelFonts.h"
#include "output/labels/LabelMarkup.h"
#include "output/labels/LabelTemplate.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>

void DrawRotatedText(QPainter& painter, const LabelText& object, QPointF bandMm, double pxPerMm)
{
    if (!object.visible || object.text.isEmpty())
        return;
    // The band's corner plus the object's box, both in millimetres, scaled to device pixels.
    const QRectF box((bandMm + object.box.topLeft()) * pxPerMm, object.box.size() * pxPerMm);
    const MarkedText marked =
        object.markup ? ParseLabelMarkup(object.text) : PlainLabelText(object.text);

    const QFont font = LabelFace(object.font.family, object.font.pointSize, object.font.bold);
    // Bold runs of the markup in the bold face, as a bold object is.
    const QFont boldFace = LabelFace(object.font.family, object.font.pointSize, true);
    QList<QTextLayout::FormatRange> formats = marked.formats;
    for (QTextLayout::FormatRange& range : formats) {
        if (range.format.fontWeight() >= QFont::Bold)
            range.format.setFontFamilies(boldFace.families());
    }
    QTextLayout layout(marked.text, font, painter.device());
    layout.setFormats(formats);
    QTextOption option(object.alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);

    // In the turned frame, x runs up the box (its height) and y across it (its width).
    const double along = box.height();
    const double across = box.width();
    const double inset = object.insetMm * pxPerMm;
    double used = 0;
    layout.beginLayout();
    // Each line is as long as the box's height less both insets and is stacked below the previous
    // one. used ends as the total height of the lines across the box.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(along - 2 * inset);
        line.setPosition(QPointF(inset, used));
        used += line.height();
    }
    layout.endLayout();
    // Top alignment keeps offset 0. Text taller than the box gives a negative offset for bottom or
    // centre alignment.
    double offset = 0;
    if (object.alignment & Qt::AlignBottom)
        offset = across - used;
    else if (object.alignment & Qt::AlignVCenter)
        offset = (across - used) / 2;

    painter.save();
    painter.translate(box.left(), box.bottom());
    painter.rotate(-90);
    // reach takes the inset only when it is negative. An inset of -1 mm at 10 px/mm widens the
    // clip by 10 pixels at each end, while a positive inset leaves the clip at the box.
    const double reach = std::min(0.0, inset);
    painter.setClipRect(QRectF(reach, 0, along - 2 * reach, across), Qt::IntersectClip);
    painter.setPen(Qt::black);
    layout.draw(&painter, QPointF(0, offset));
    painter.restore();
}
