#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where start-up shows its picture and the logon window, which are up together: each
// centred across the screen, the picture above the logon window, the two together centred
// down the screen, so that neither hides the other. Positions are of the windows' frames,
// so a window manager's title bar on the logon window reaches down, never up over the
// picture; the gap holds a title bar that a window manager puts on the picture after it
// was placed (some frame even a window that asks for none).
class StartUpPlacement
{
public:
    StartUpPlacement(const QRect& screen, const QSize& picture, const QSize& logon);

    QPoint picture() const { return m_picture; }
    QPoint logon() const { return m_logon; }

    static constexpr int Gap = 40;

private:
    QPoint m_picture;
    QPoint m_logon;
};
