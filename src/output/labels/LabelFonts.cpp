#include "output/labels/LabelFonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QPainterPath>
#include <QRawFont>
#include <QStringList>

namespace {

// Debian's fonts-wine keeps its fonts out of the system's font folders. Only its regular
// Tahoma: its Tahoma Bold has the regular's outlines on Tahoma Bold's advances, which
// prints thin letters with gaps between them.
const QStringList WineTahoma{QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")};

// Bold faces of about the widths of the family's own bold, for a family without a true bold.
const QHash<QString, QString> BoldStandIns{
    {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")}};

void stand(const QString& family, const QStringList& files, const QStringList& substitutes)
{
    if (QFontDatabase::hasFamily(family))
        return;
    for (const QString& file : files) {
        if (QFile::exists(file))
            QFontDatabase::addApplicationFont(file);
    }
    if (QFontDatabase::hasFamily(family))
        return;
    for (const QString& substitute : substitutes) {
        if (QFontDatabase::hasFamily(substitute)) {
            QFont::insertSubstitution(family, substitute);
            return;
        }
    }
}

QFont face(const QString& family, double pointSize, bool bold)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// A true bold has outlines of its own. A made-up one draws the regular's: the toolkit's
// emboldening of a family without a bold, or a bold file with the regular's outlines.
bool hasTrueBold(const QString& family)
{
    const auto outline = [&family](bool bold) {
        const QRawFont font = QRawFont::fromFont(face(family, 100, bold));
        const QList<quint32> glyphs = font.glyphIndexesForString(QStringLiteral("H"));
        return glyphs.isEmpty() ? QRectF() : font.pathForGlyph(glyphs.first()).boundingRect();
    };
    return outline(true) != outline(false);
}

QString boldFamily(const QString& family)
{
    static QHash<QString, QString> known;
    const auto found = known.constFind(family);
    if (found != known.constEnd())
        return *found;
    QString chosen = family;
    const QString standIn = BoldStandIns.value(family);
    if (!standIn.isEmpty() && !hasTrueBold(family) && QFontDatabase::hasFamily(standIn) &&
        hasTrueBold(standIn))
        chosen = standIn;
    known.insert(family, chosen);
    return chosen;
}

} // namespace

void EnsureLabelFonts()
{
    static const bool done = [] {
        stand(QStringLiteral("Times New Roman"), {},
              {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
        stand(QStringLiteral("Tahoma"), WineTahoma, {QStringLiteral("DejaVu Sans")});
        return true;
    }();
    Q_UNUSED(done);
}

QFont LabelFace(const QString& family, double pointSize, bool bold)
{
    EnsureLabelFonts();
    return face(bold ? boldFamily(family) : family, pointSize, bold);
}
