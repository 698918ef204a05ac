#include "app/StartUpPlacement.h"

#include <algorithm>

StartUpPlacement::StartUpPlacement(const QRect& screen, const QSize& picture, const QSize& logon)
{
    const int height = picture.height() + Gap + logon.height();
    // On a screen too low for both, the picture's top stays on it.
    const int top = std::max(screen.top(), screen.top() + (screen.height() - height) / 2);
    const auto across = [&screen](int width) {
        return screen.left() + (screen.width() - width) / 2;
    };
    m_picture = QPoint(across(picture.width()), top);
    m_logon = QPoint(across(logon.width()), top + picture.height() + Gap);
}
