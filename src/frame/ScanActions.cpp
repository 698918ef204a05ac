/*
 * Creates the main window's fourteen actions through one helper that sets caption, optional hint,
 * shortcut and picture. Every action is parented to the window and added to it. This object is a
 * child of the window and only keeps the pointers. Actions start enabled except aSave and
 * aGetNaklList, which other parts of the window enable later.
 */
#include "frame/ScanActions.h"

#include "common/ImageList.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

namespace {

// An empty hint leaves both tool tip and status tip unset. An empty shortcut sets none. A negative
// picture, the default -1, leaves the action without an icon.
QAction* make(QWidget* window, const char* name, const QString& caption, const QString& hint = {},
              const QKeySequence& shortcut = {}, int picture = -1)
{
    auto* action = new QAction(caption, window);
    action->setObjectName(QLatin1String(name));
    if (!hint.isEmpty()) {
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    if (picture >= 0)
        action->setIcon(ImageList::picture(picture));
    // Added to the window, so a shortcut fires while focus is anywhere inside it, not only when
    // the action is on a toolbar.
    window->addAction(action);
    return action;
}

} // namespace

// A bracketed key in a caption is display text only. The shortcut is whatever the fifth argument
// sets, so aDelete gets none from here, while aSave, addPosition, aaInfo, aFindOrder, aReport and
// aPrintEtik do.
ScanActions::ScanActions(QWidget* window)
    : QObject(window), aDelete(make(window, "aDelete", QStringLiteral("Удалить [Del]"), {}, {},
                                    ImageList::RedCross)),
      aSave(make(window, "aSave", QStringLiteral("Сохранить [F2]"), {}, QKeySequence(Qt::Key_F2),
                 ImageList::Floppy)),
      aRefresh(
          make(window, "aRefresh", QStringLiteral("Обновить"), {}, {}, ImageList::CircularArrow)),
      addPosition(make(window, "addPosition", QStringLiteral("Ввести код [INS]"), {},
                       QKeySequence(Qt::Key_Insert), ImageList::BluePlus)),
      aaInfo(make(window, "aaInfo", QStringLiteral("Инфо [F4]"), QStringLiteral("Инфо по услуге"),
                  QKeySequence(Qt::Key_F4), ImageList::OpenFolder)),
      aProtocol(make(window, "aProtocol", QStringLiteral("Протокол"))),
      aGetNaklList(make(window, "aGetNaklList", QStringLiteral("Накладные"),
                        QStringLiteral("Список расходных накладных"), {},
                        ImageList::WindowWithList)),
      aNaklDone(make(window, "aNaklDone", QStringLiteral("Оформить накладную"))),
      aReport(make(window, "aReport", QStringLiteral("Отчет"), {},
                   QKeySequence(QStringLiteral("Ctrl+X")), ImageList::Spreadsheet)),
      aAddPosition(make(window, "aAddPosition", QStringLiteral("Добавить"),
                        QStringLiteral("Добавить без штих-кода"), {}, ImageList::DocumentStack)),
      aFindOrder(make(window, "aFindOrder", QStringLiteral("Поиск заявки [F7]"), {},
                      QKeySequence(Qt::Key_F7), ImageList::Binoculars)),
      aPrintEtik(make(window, "aPrintEtik", QStringLiteral("Старая этикетка"),
                      QStringLiteral("Печать этикеток"), QKeySequence(QStringLiteral("Ctrl+E")),
                      ImageList::YellowNote)),
      aPrintEtik_New(make(window, "aPrintEtik_New", QStringLiteral("Новая этикетка"),
                          QStringLiteral("Новая этикетка"), {}, ImageList::DocumentPage)),
      aCommandCodes(make(window, "aCommandCodes", QStringLiteral("Командные штрих-коды"),
                         QStringLiteral("Лист командных штрих-кодов для печати"), {},
                         ImageList::DocumentPage))
{
    // Both start disabled. SessionSaving enables aSave while changes are unsaved. aGetNaklList is
    // enabled by the window when an applied work mode allows waybills.
    aSave->setEnabled(false);
    aGetNaklList->setEnabled(false);
}
