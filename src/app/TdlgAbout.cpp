/*
 * Builds and shows the borderless start-up picture: nested panels put a white margin and a black
 * line around the logo, the version, the workstation rows and an optional block of user rows.
 * ShowAbout fills the labels, places the window next to its companion logon window or centres it
 * on the primary screen, then forces a paint before it returns. placeCompanion can run again after
 * the window is shown, so that StartUpPlacement sees the frame a window manager added.
 */
#include "app/TdlgAbout.h"

#include "app/ProgramInfo.h"
#include "app/StartUpPlacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Starts from the label's own font and only sets bold, so the family and size still follow the
// style.
QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A caption label and a value label in one row of a grid.
QLabel* addRow(QGridLayout* grid, const QString& caption, const char* captionName,
               const char* valueName, QWidget* parent)
{
    // Each call adds its pair past the grid's current rows, so the rows appear in call order.
    const int row = grid->rowCount();
    auto* captionLabel = boldLabel(caption, parent);
    captionLabel->setObjectName(QLatin1String(captionName));
    auto* value = new QLabel(parent);
    value->setObjectName(QLatin1String(valueName));
    grid->addWidget(captionLabel, row, 0);
    grid->addWidget(value, row, 1);
    return value;
}

} // namespace

TdlgAbout::TdlgAbout(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("dlgAbout"));
    // pnBackground: a two-pixel white margin around the one-pixel black frame.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    auto* background = new QVBoxLayout(this);
    background->setContentsMargins(2, 2, 2, 2);
    auto* pnRectangle = new QWidget(this);
    pnRectangle->setObjectName(QStringLiteral("pnRectangle"));
    // The selector is scoped by object name, so the border does not cascade to the child labels.
    // WA_StyledBackground makes a plain QWidget paint it.
    pnRectangle->setStyleSheet(QStringLiteral("#pnRectangle { border: 1px solid black; }"));
    pnRectangle->setAttribute(Qt::WA_StyledBackground);
    background->addWidget(pnRectangle);
    auto* frame = new QVBoxLayout(pnRectangle);
    frame->setContentsMargins(1, 1, 1, 1);

    auto* pnMain = new QWidget(pnRectangle);
    pnMain->setObjectName(QStringLiteral("pnMain"));
    frame->addWidget(pnMain);
    auto* main = new QVBoxLayout(pnMain);
    main->setContentsMargins(16, 12, 16, 12);

    auto* imgLogo = new QLabel(pnMain);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(ProgramLogo());
    main->addWidget(imgLogo, 0, Qt::AlignCenter);

    lblVersion = boldLabel(QStringLiteral("Версия: ") + ProgramVersionText(), pnMain);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setStyleSheet(QStringLiteral("color: navy;"));
    main->addWidget(lblVersion, 0, Qt::AlignRight);

    auto* label1 = boldLabel(QStringLiteral("Система:"), pnMain);
    label1->setObjectName(QStringLiteral("Label1"));
    main->addWidget(label1);
    auto* system = new QGridLayout;
    // Column 1 takes all extra width, so the values stretch while the captions keep their natural
    // width.
    system->setColumnStretch(1, 1);
    lNetUser = addRow(system, QStringLiteral("Сетевой польз.:"), "lc1", "lNetUser", pnMain);
    lOwner = addRow(system, QStringLiteral("Владелец.:"), "lc2", "lOwner", pnMain);
    lMem = addRow(system, QStringLiteral("Память:"), "Label2", "lMem", pnMain);
    main->addLayout(system);

    pnUserInfo = new QWidget(pnMain);
    pnUserInfo->setObjectName(QStringLiteral("pnUserInfo"));
    auto* user = new QGridLayout(pnUserInfo);
    user->setContentsMargins(0, 8, 0, 0);
    user->setColumnStretch(1, 1);
    lblUser =
        addRow(user, QStringLiteral("Пользователь:"), "lblUserCaption", "lblUser", pnUserInfo);
    lblRole = addRow(user, QStringLiteral("Роль:"), "lblRoleCaption", "lblRole", pnUserInfo);
    lblDepartment = addRow(user, QStringLiteral("Подразделение:"), "lblDepartmentCaption",
                           "lblDepartment", pnUserInfo);
    main->addWidget(pnUserInfo);

    setMinimumWidth(360);
}

void TdlgAbout::ShowAbout(const QString& user, const QString& role, const QString& department,
                          const WorkstationInfo& workstation)
{
    // An empty user hides the whole block, captions included, instead of leaving blank values.
    if (!user.isEmpty()) {
        lblUser->setText(user);
        lblRole->setText(role);
        lblDepartment->setText(department);
    } else {
        pnUserInfo->hide();
    }
    lNetUser->setText(NetUserText(workstation));
    lOwner->setText(workstation.owner);
    lMem->setText(MemoryText(workstation.totalMemoryKb, workstation.memoryLoadPercent));

    // Sized to its contents first, so both placement paths below work with the final size.
    adjustSize();
    if (m_companion) {
        placeCompanion();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Subtracts the window's own centre from the centre of the available area. For example, an
        // area of 1920x1040 and a window of 400x300 give centres (959, 519) and (199, 149), so the
        // top-left lands at (760, 370).
        move(screen->availableGeometry().center() - rect().center());
    }
    show();
    // Painted now: the database connection that follows blocks the event loop.
    repaint();
    // Pending show and paint events are handled now. User input stays queued, so no click acts
    // while start-up goes on.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TdlgAbout::placeCompanion()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // m_companion is a QPointer, so a deleted logon window reads as null here and nothing moves.
    // Nothing moves either when no primary screen exists.
    if (!m_companion || !screen)
        return;
    // The logon window's fixed-size layout constraint makes size() its real height once it has
    // been adjusted.
    m_companion->adjustSize();
    // The frame as a window manager drew it, title bar included, once the picture is shown.
    const StartUpPlacement placement(screen->availableGeometry(), frameGeometry().size(),
                                     m_companion->size());
    move(placement.picture());
    // Moved: the dialog no longer centres itself when it shows.
    m_companion->move(placement.logon());
}

void TdlgAbout::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the widget alive. hide gives the operator the visible effect of a
    // close.
    event->ignore();
    hide();
}
