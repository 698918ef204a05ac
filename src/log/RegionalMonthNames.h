#pragma once

#include <QLocale>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

// The short month names the log writes, as the regional settings give them. They are read
// once and read again only after the toolkit reports a change of the regional settings
// (QEvent::LocaleChange reaching the application), so a change still shows on the next line
// while a write costs no look-up. Without an application in this thread nothing would
// report a change: the names are then read for every use.
class RegionalMonthNames : public QObject
{
public:
    explicit RegionalMonthNames(std::function<QLocale()> locale);

    // Reads the names again when a change was reported since they were read (always, when
    // no change can be reported); true when they were read.
    bool refresh();
    // The name of a month (1-12), as last read.
    const QString& name(int month) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void read();

    std::function<QLocale()> m_locale;
    std::array<QString, 12> m_names;
    bool m_current = false;
    bool m_watching = false;
};
