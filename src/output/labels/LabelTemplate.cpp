/*
 * Looks up a band's objects by name and works out how many label bands fit between a template's
 * header and footer.
 */
#include "output/labels/LabelTemplate.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

template <class Object, class List> Object& byName(List& list, const QString& name)
{
    // When names repeat, the first object of that name is the one returned.
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&name](const Object& object) { return object.name == name; });
    if (found == list.end())
        throw std::logic_error("the label template has no object " + name.toStdString());
    return *found;
}

} // namespace

LabelText& LabelBand::text(const QString& name)
{
    return byName<LabelText>(texts, name);
}

const LabelText& LabelBand::text(const QString& name) const
{
    return byName<const LabelText>(texts, name);
}

LabelPicture& LabelBand::picture(const QString& name)
{
    return byName<LabelPicture>(pictures, name);
}

int LabelTemplate::labelsPerPage() const
{
    const double room = pageMm.height() - headerMm - footerMm;
    // For the new label, 297 − 2 − 126 = 169 mm and 169 / 70 = 2.41, giving 2 labels. The 1e-9
    // keeps an exact fit such as 140 / 70 from dropping to 1 through rounding.
    return std::max(1, static_cast<int>(std::floor(room / bandMm + 1e-9)));
}
