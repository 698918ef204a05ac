/*
 * Describes the old label: fReport lays out one band of four bold Times New Roman texts, and
 * MasterData2OnBeforePrint fills those texts from each row before it is printed. OldLabelDesign
 * pairs the two. The rule finds each text by the name the template gives it, so both functions
 * must use the same four names.
 */
#include "output/labels/LabelDesign.h"
#include "output/labels/ReplaceStr.h"

namespace {

const QString TimesNewRoman = QStringLiteral("Times New Roman");
const QString Reject = QStringLiteral("брак");
const QString Return = QStringLiteral("возврат");

// Page Page1. The stock's picture that helped place the fields is a design aid and is not
// printed, so it is not kept here.
LabelTemplate fReport()
{
    LabelTemplate t;
    t.name = QStringLiteral("fReport");
    t.headerMm = 12;
    t.bandMm = 70.5;
    t.footerMm = 126;
    const auto text = [](const char* name, QRectF box, double size, Qt::Alignment alignment) {
        LabelText object;
        object.name = QLatin1String(name);
        object.box = box;
        object.font = {TimesNewRoman, size, true};
        object.alignment = alignment;
        return object;
    };
    t.band.texts = {
        text("eShortName", {82.5, 0.94, 6.0, 12.0}, 15, Qt::AlignHCenter | Qt::AlignBottom),
        text("eShortName2", {80.5, 14.62, 7.0, 38.0}, 12, Qt::AlignRight | Qt::AlignBottom),
        text("eNom", {93.0, 0, 17.0, 54.0}, 20, Qt::AlignHCenter | Qt::AlignTop),
        text("eNote", {117.65, 0, 6.0, 54.0}, 12, Qt::AlignHCenter | Qt::AlignTop),
    };
    return t;
}

// MasterData2OnBeforePrint: the service part and the additions of SHOT_NAME, the rejected,
// returned and reclaimed items, the shortened note.
void MasterData2OnBeforePrint(const LabelRow& row, LabelBand& band)
{
    QString service;
    QString additions;
    // The name is split at the first ';'. For "Cut;A; B" the service is "Cut" and the additions
    // are "A; B" with "; " removed, which gives "AB". Without a ';', a '+' anywhere makes the
    // whole name additions.
    const qsizetype p = row.SHOT_NAME.indexOf(u';');
    if (p < 0) {
        if (row.SHOT_NAME.contains(u'+'))
            additions = row.SHOT_NAME;
        else
            service = row.SHOT_NAME;
    } else {
        service = row.SHOT_NAME.left(p);
        additions = ReplaceStr(row.SHOT_NAME.mid(p + 1, 200), QStringLiteral("; "), QString());
    }
    band.text(QStringLiteral("eShortName")).text = service;
    LabelText& eShortName2 = band.text(QStringLiteral("eShortName2"));
    eShortName2.text = additions;
    LabelText& eNom = band.text(QStringLiteral("eNom"));
    LabelText& eNote = band.text(QStringLiteral("eNote"));

    // A rejected row puts a warning in place of the name at 14 points, blanks the note and
    // returns. The return and reclamation marks below are then not applied.
    if (row.ORDER_ZR == Reject) {
        eNom.font.pointSize = 14;
        eNom.text = QStringLiteral("НЕ ИСПОЛЬЗОВАТЬ");
        eNote.text.clear();
        return;
    }
    if (row.ORDER_ZR == Return)
        eShortName2.text = QStringLiteral("ВОЗВРАТ");
    else if (row.REKLAMA == 1)
        eShortName2.text = QStringLiteral("РЕКЛАМАЦИЯ");
    // The size is set back to 20 in every other case, because the rejected branch changes it on
    // the same object.
    eNom.font.pointSize = 20;
    eNom.text = row.NOM;
    // Notes over 26 characters are cut to 24 plus "...", so a 30-character note prints as 27
    // characters.
    eNote.text = row.NOTE.size() <= 26 ? row.NOTE : row.NOTE.left(24) + QStringLiteral("...");
}

} // namespace

LabelDesign OldLabelDesign()
{
    return {fReport(), MasterData2OnBeforePrint};
}
