/*
 * Turns a 13-digit EAN-13 code into millimetre geometry once. zint encodes the symbol and lays it
 * out as vectors, and its rectangles and text runs are copied out before the zint symbol is freed.
 * paint then only replays that geometry: the bars as filled black rectangles and the digits as
 * text at zint's baselines, both scaled by pxPerMm. The same symbol therefore serves the screen
 * preview and the printer.
 */
#include "output/labels/EanSymbol.h"

#include <QFontMetricsF>
#include <QPainter>

#include <memory>

#include <zint.h>

namespace {

constexpr double ModuleMm = 0.33;
// Standard EAN-13 bar height in modules (22.85 mm at 0.33 mm).
constexpr float BarHeightModules = 69.242424f;

} // namespace

EanSymbol::EanSymbol(const QString& code)
{
    // ZBarcode_Delete frees the symbol on every way out, including the throws below.
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(),
                                                                      ZBarcode_Delete);
    if (!symbol)
        throw std::runtime_error("zint could not make a symbol");
    symbol->symbology = BARCODE_EANX;
    // The quiet zones become part of the vector, so sizeMm includes them.
    symbol->output_options |= BARCODE_QUIET_ZONES;
    symbol->height = BarHeightModules;
    const QByteArray digits = code.toLatin1();
    const int encoded =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(digits.constData()),
                        static_cast<int>(digits.size()));
    // The 13-character check is what turns away codes of other lengths. zint's warnings, which are
    // below ZINT_ERROR, are accepted.
    if (encoded >= ZINT_ERROR || code.size() != 13)
        throw std::invalid_argument("EAN-13 " + digits.toStdString() + ": " +
                                    (encoded >= ZINT_ERROR ? symbol->errtxt : "not 13 digits"));
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR)
        throw std::runtime_error(std::string("zint: ") + symbol->errtxt);

    // Vector units: two to a module at zint's scale 1.
    const double mm = ModuleMm / 2 / symbol->scale;
    const zint_vector& vector = *symbol->vector;
    m_size = QSizeF(vector.width * mm, vector.height * mm);
    for (const zint_vector_rect* r = vector.rectangles; r; r = r->next)
        m_bars.append(QRectF(r->x * mm, r->y * mm, r->width * mm, r->height * mm));
    for (const zint_vector_string* s = vector.strings; s; s = s->next) {
        // zint's halign 1 is left and 2 is right; any other value is treated as centred.
        const Qt::Alignment align = s->halign == 1   ? Qt::AlignLeft
                                    : s->halign == 2 ? Qt::AlignRight
                                                     : Qt::AlignHCenter;
        m_digits.append({QString::fromLatin1(reinterpret_cast<const char*>(s->text), s->length),
                         QPointF(s->x * mm, s->y * mm), s->fsize * mm, align});
    }
}

void EanSymbol::paint(QPainter& painter, QPointF topLeftMm, double pxPerMm) const
{
    // save and restore return the caller's pen, brush and font unchanged.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QRectF& bar : m_bars)
        painter.drawRect(QRectF((topLeftMm + bar.topLeft()) * pxPerMm, bar.size() * pxPerMm));
    painter.setPen(Qt::black);
    for (const Digits& run : m_digits) {
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        // Millimetres to points at 72 points per 25.4 mm: a 3.3 mm run is about 9.35 pt.
        font.setPointSizeF(run.sizeMm / 25.4 * 72);
        painter.setFont(font);
        // The font is measured against the painter's device, so the width matches the device being
        // drawn on.
        const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(run.text);
        QPointF at = (topLeftMm + run.baselineMm) * pxPerMm;
        // drawText starts at the left end, so a right-anchored baseline is moved back by the whole
        // width and a centred one by half.
        if (run.align & Qt::AlignRight)
            at.rx() -= width;
        else if (run.align & Qt::AlignHCenter)
            at.rx() -= width / 2;
        painter.drawText(at, run.text);
    }
    painter.restore();
}
