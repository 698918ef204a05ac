#include "output/labels/LabelFonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace {

// Debian's fonts-wine keeps its fonts out of the system's font folders.
const QStringList WineTahoma{QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"),
                             QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf")};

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
