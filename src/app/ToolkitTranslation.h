#pragma once

#include <QLocale>
#include <QTranslator>

// The toolkit's own texts (the standard buttons "OK", "Cancel", "Yes", "No" of message
// boxes, the context menus of edit boxes) in the language of a locale, from the
// translations shipped with the toolkit. Installed while the object lives; a language
// without a translation leaves the toolkit's English.
class ToolkitTranslation
{
public:
    explicit ToolkitTranslation(const QLocale& locale);
    ~ToolkitTranslation();
    ToolkitTranslation(const ToolkitTranslation&) = delete;
    ToolkitTranslation& operator=(const ToolkitTranslation&) = delete;

    bool isInstalled() const { return m_installed; }

private:
    QTranslator m_translator;
    bool m_installed = false;
};
