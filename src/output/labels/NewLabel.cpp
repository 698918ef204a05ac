/*
 * Defines the new label. fReportNew builds its template as data, and one NewLabelRules, made from
 * that template, fills each label's band from its row. The rules keep two heights read from the
 * unchanged template, so the resizing of exShortName always starts from the design heights and not
 * from an earlier label. NewLabelDesign copies the rules into the design's beforePrint.
 */
#include "output/labels/LabelDesign.h"
#include "output/labels/QualityMark.h"
#include "output/labels/ReplaceStr.h"

namespace {

const QString Tahoma = QStringLiteral("Tahoma");
const QString Reject = QStringLiteral("брак");
const QString Return = QStringLiteral("возврат");
// The engine's -2 units of horizontal text inset: about half a millimetre beyond the box.
constexpr double TextInsetMm = -2 * 25.4 / 96;

// Page Page2: the label is the 70 mm square between 72 and 142 mm from the left.
LabelTemplate fReportNew()
{
    LabelTemplate t;
    t.name = QStringLiteral("fReportNew");
    // Header 2 mm, band 70 mm and footer 126 mm give two labels a page.
    t.headerMm = 2;
    t.bandMm = 70;
    t.footerMm = 126;
    t.pageFrame = true;
    const auto text = [](const char* name, QRectF box, double size, bool bold,
                         const QString& design = {}) {
        LabelText object;
        object.name = QLatin1String(name);
        object.box = box;
        object.font = {Tahoma, size, bold};
        object.alignment = Qt::AlignLeft | Qt::AlignTop;
        object.insetMm = TextInsetMm;
        object.markup = true;
        object.text = design;
        return object;
    };
    // Following the template's rotation, each box's width holds the lines and its height is the
    // reading length. For example, exNom reads along 56 mm in a 13.5 mm wide box.
    t.band.texts = {
        text("exShortName", {80.0, 7.0, 9.0, 40.0}, 12, true),
        text("eShortNameCaption", {80.0, 47.0, 9.0, 16.0}, 12, false, QStringLiteral("Услуга:")),
        text("exNom", {93.2, 7.0, 13.5, 56.0}, 18, true),
        text("exNote", {108.2, 7.0, 11.3, 56.0}, 10, false),
        text("eQuality", {122.0, 28.0, 12.0, 35.0}, 10, false,
             QStringLiteral("Качество\nподтверждено\nстандартом:")),
    };
    t.band.pictures = {{QStringLiteral("imgQuality"), {122.0, 7.0, 12.0, 21.0}, QualityMark()}};
    const QColor grey(Qt::gray);
    // Grey 5 mm ticks at the top and bottom edges of both ends of the 72–142 mm square mark its
    // four corners.
    t.band.lines = {{{72, 0, 77, 0}, grey},
                    {{137, 0, 142, 0}, grey},
                    {{72, 70, 77, 70}, grey},
                    {{137, 70, 142, 70}, grey}};
    return t;
}

// mdTicketOnBeforePrint with its two helpers. The caption-shown height of the service text
// is its design height, remembered when the report starts; hidden, the service text takes
// the height of exNom and so the whole label.
class NewLabelRules
{
public:
    // Reads the two heights from the template before any label changes them; a missing name throws
    // std::logic_error.
    explicit NewLabelRules(const LabelTemplate& layout)
        : m_captionShownHeight(layout.band.text(QStringLiteral("exShortName")).box.height()),
          m_captionHiddenHeight(layout.band.text(QStringLiteral("exNom")).box.height())
    {
    }

    void operator()(const LabelRow& row, LabelBand& band) const
    {
        LabelText& exShortName = band.text(QStringLiteral("exShortName"));
        LabelText& exNom = band.text(QStringLiteral("exNom"));
        LabelText& exNote = band.text(QStringLiteral("exNote"));
        exShortName.text = ReplaceStr(row.SHOT_NAME, QStringLiteral(";"), QString());
        // Every label starts with the caption shown; the cases below hide it.
        showCaption(band, true);

        // A rejected item shows only the warning in exNom: no caption, no note and no quality
        // mark. The return skips the rest of the rules.
        if (row.ORDER_ZR == Reject) {
            exNom.text = QStringLiteral("НЕ ИСПОЛЬЗОВАТЬ");
            exNote.text.clear();
            showCaption(band, false);
            showQuality(band, 0);
            return;
        }
        // A return is checked before a complaint, so a returned item with REKLAMA 1 still reads
        // "ВОЗВРАТ".
        if (row.ORDER_ZR == Return) {
            exShortName.text = QStringLiteral("ВОЗВРАТ");
            showCaption(band, false);
        } else if (row.REKLAMA == 1) {
            exShortName.text = QStringLiteral("РЕКЛАМАЦИЯ");
            showCaption(band, false);
        }
        exNom.text = row.NOM;
        // A note of up to 100 characters is kept whole; a longer one becomes its first 98
        // characters and "...", 101 in all.
        exNote.text =
            QStringLiteral("Для устройства: ") +
            (row.NOTE.size() <= 100 ? row.NOTE : row.NOTE.left(98) + QStringLiteral("..."));
        showQuality(band, row.IS_SMTC);
    }

private:
    void showCaption(LabelBand& band, bool shown) const
    {
        band.text(QStringLiteral("eShortNameCaption")).visible = shown;
        // With the caption hidden, the service text grows from its design 40 mm to exNom's 56 mm.
        band.text(QStringLiteral("exShortName"))
            .box.setHeight(shown ? m_captionShownHeight : m_captionHiddenHeight);
    }

    static void showQuality(LabelBand& band, int value)
    {
        // Only IS_SMTC 1 shows the quality text and mark; 0 and any other value hide both.
        band.text(QStringLiteral("eQuality")).visible = value == 1;
        band.picture(QStringLiteral("imgQuality")).visible = value == 1;
    }

    double m_captionShownHeight;
    double m_captionHiddenHeight;
};

} // namespace

LabelDesign NewLabelDesign()
{
    LabelTemplate layout = fReportNew();
    const NewLabelRules rules(layout);
    // The rules are copied into the std::function, with the heights they already read from the
    // template.
    return {std::move(layout), rules};
}
