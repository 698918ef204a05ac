#include "app/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

ToolkitTranslation::ToolkitTranslation(const QLocale& locale)
{
    // qtbase_<language>.qm holds the texts of the widgets and dialogs we use.
    if (m_translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        m_installed = QCoreApplication::installTranslator(&m_translator);
}

ToolkitTranslation::~ToolkitTranslation()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
}
