/*
 * Keeps the twelve short month names cached and rereads them through the stored locale source only
 * after the application's event filter has seen a locale change, or on every refresh when no
 * filter could be installed.
 */
#include "log/RegionalMonthNames.h"

#include "log/LogTimeStamp.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

RegionalMonthNames::RegionalMonthNames(std::function<QLocale()> locale)
    : m_locale(std::move(locale))
{
    QCoreApplication* application = QCoreApplication::instance();
    // The filter is installed only from the application's own thread; otherwise m_watching stays
    // false and refresh rereads the names on every call.
    if (application && application->thread() == QThread::currentThread()) {
        application->installEventFilter(this);
        m_watching = true;
    }
}

bool RegionalMonthNames::refresh()
{
    if (m_current && m_watching)
        return false;
    read();
    return true;
}

const QString& RegionalMonthNames::name(int month) const
{
    return m_names.at(static_cast<std::size_t>(month - 1));
}

bool RegionalMonthNames::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance())
        m_current = false;
    return false;
}

void RegionalMonthNames::read()
{
    const QLocale locale = m_locale();
    for (int month = 1; month <= 12; ++month)
        m_names[static_cast<std::size_t>(month - 1)] = ShortMonthName(locale, month);
    m_current = true;
}
