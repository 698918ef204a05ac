/*
 * Helpers for the label-output tests. They build label rows, pick out the PDF words that lie in an
 * area, measure how long a text runs in a label font, and measure ink and stroke width in a
 * rendered page picture. Areas are given in millimetres and turned into pixels at dpi / 25.4
 * pixels per millimetre.
 */
#include "LabelTestHelpers.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>

// Only the listed fields are set; every other LabelRow field keeps its default.
LabelRow Label(const QString& shotName, const QString& nom, const QString& note,
               const QString& orderZr, int reklama, int isSmtc)
{
    LabelRow row;
    row.SHOT_NAME = shotName;
    row.NOM = nom;
    row.NOTE = note;
    row.ORDER_ZR = orderZr;
    row.REKLAMA = reklama;
    row.IS_SMTC = isSmtc;
    return row;
}

ShownText TextIn(const QList<PdfWord>& words, int page, const QRectF& areaMm)
{
    ShownText shown;
    QStringList texts;
    for (const PdfWord& word : words) {
        // A word counts when its centre lies in the area, so a word that sticks partly out is
        // still taken.
        if (word.page != page || !areaMm.contains(word.mm.center()))
            continue;
        shown.words << word;
        texts << word.text;
        // The box starts null, so the first word's rectangle becomes the box and later ones widen
        // it.
        shown.box = shown.box.isNull() ? word.mm : shown.box.united(word.mm);
    }
    shown.text = texts.join(u' ');
    return shown;
}

double AdvanceMm(const LabelFont& font, const QString& text)
{
    // The 1×1 image only carries a resolution. At 1200 dpi the metrics are fine-grained, and dots
    // per metre is 1200 / 0.0254, about 47244.
    constexpr double Dpi = 1200;
    QImage device(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(qRound(Dpi / 0.0254));
    device.setDotsPerMeterY(qRound(Dpi / 0.0254));
    QFont f(font.family);
    f.setPointSizeF(font.pointSize);
    f.setBold(font.bold);
    // Device pixels divided by 1200 give inches, and times 25.4 give millimetres: an advance of
    // 1200 px is 25.4 mm.
    return QFontMetricsF(f, &device).horizontalAdvance(text) / Dpi * 25.4;
}

double InkIn(const QImage& page, int dpi, const QRectF& areaMm)
{
    const double px = dpi / 25.4;
    // At 300 dpi, px is about 11.81, so a 10 mm wide area becomes about 118 pixels. toRect rounds
    // to whole pixels.
    const QRect area(QRectF(areaMm.topLeft() * px, areaMm.size() * px).toRect());
    int ink = 0;
    int all = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++all;
            // A gray level below 200 counts as ink, so light anti-aliasing is ignored. An empty
            // area returns 0 rather than dividing by zero.
            if (qGray(page.pixel(x, y)) < 200)
                ++ink;
        }
    }
    return all ? double(ink) / all : 0;
}

double StemMm(const QImage& page, int dpi, const QRectF& areaMm)
{
    const double px = dpi / 25.4;
    const QRect area(QRectF(areaMm.topLeft() * px, areaMm.size() * px).toRect());
    QList<int> runs;
    // The text reads upwards: along it is down the page's columns.
    for (int x = area.left(); x <= area.right(); ++x) {
        int run = 0;
        // Going one past the bottom closes a run that reaches the area's edge, so it is still
        // counted.
        for (int y = area.top(); y <= area.bottom() + 1; ++y) {
            // Dark here means a gray level below 128, stricter than InkIn, so only stroke cores
            // form runs.
            if (y <= area.bottom() && qGray(page.pixel(x, y)) < 128) {
                ++run;
            } else if (run > 0) {
                runs << run;
                run = 0;
            }
        }
    }
    if (runs.isEmpty())
        return 0;
    std::sort(runs.begin(), runs.end());
    // The median takes the upper middle for an even count. For runs {2, 3, 5, 9}, index 2 gives 5
    // px, which is then divided by px to give millimetres.
    return runs[runs.size() / 2] / px;
}
