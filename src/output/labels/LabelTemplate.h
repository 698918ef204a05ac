#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>

// A label template as data: the page, the bands and the objects of one label, in
// millimetres from the top-left corner of the label's band. The texts are rotated by 90
// degrees and read from the bottom of their box upwards; alignment is along the rotated
// text: Qt::AlignLeft starts at the box's bottom edge, Qt::AlignTop puts the first line
// at its left edge.

struct LabelFont
{
    QString family;
    double pointSize = 10;
    bool bold = false;
};

struct LabelText
{
    QString name;
    QRectF box;
    LabelFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    // How far the text starts inside its box along the reading direction, on both ends;
    // negative values reach beyond the box.
    double insetMm = 0;
    // The text may carry tags: <b>, <i>, <u>, <font color="...">.
    bool markup = false;
    QString text;
    bool visible = true;
};

struct LabelPicture
{
    QString name;
    QRectF box;
    QImage image; // stretched to the box
    bool visible = true;
};

struct LabelLine
{
    QLineF line;
    QColor colour = Qt::black;
};

// One label's objects, as the template gives them and as each label's rules change them.
struct LabelBand
{
    QList<LabelText> texts;
    QList<LabelPicture> pictures;
    QList<LabelLine> lines;

    // The object of that name; a name the template lacks is a fault of the template.
    LabelText& text(const QString& name);
    const LabelText& text(const QString& name) const;
    LabelPicture& picture(const QString& name);
};

struct LabelTemplate
{
    QString name;
    QSizeF pageMm{210, 297};
    // Bands: a page header printing nothing, one data band per label, a page footer printing
    // nothing. A label goes on the next page when it would reach into the footer.
    double headerMm = 0;
    double bandMm = 0;
    double footerMm = 0;
    // A line along the four edges of the page.
    bool pageFrame = false;
    LabelBand band;

    // How many labels one page holds (at least one).
    int labelsPerPage() const;
};
