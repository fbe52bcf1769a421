/*
 * Loads Qt's qtbase catalogue for Simplified Chinese and installs it for the whole application,
 * which owns the translator as its child.
 */
#include "gui/app/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace QtTranslation
{

bool install(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    if (!translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        // Left alone, the unused translator would stay a child of app until app ends.
        delete translator;
        return false;
    }
    return true;
}

} // namespace QtTranslation
