/*
 * Picks the message language from the locale variables and adds Qt translators to the application.
 * Each translator is a child of the application, and one that cannot be loaded or installed is
 * deleted at once, so a failure leaves no idle object behind.
 */
#include "core/platform/MessageLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace MessageLanguage
{

bool isChinese(const QByteArray &lcAll, const QByteArray &lcMessages, const QByteArray &lang)
{
    // The first variable with a value decides alone: LC_ALL "en_US.UTF-8" with LANG "zh_CN.UTF-8"
    // gives false.
    for (const QByteArray &value : {lcAll, lcMessages, lang}) {
        if (!value.isEmpty())
            return value.startsWith("zh");
    }
    return false;
}

bool chineseWanted()
{
    return isChinese(qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG"));
}

bool installQtChinese(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    // Simplified, as the program's own texts are, under zh_TW too.
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    if (!translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

bool installEnglish(QCoreApplication &app, const QString &folder, const QStringList &names)
{
    // The core's texts reach every front end; its catalogue comes with each.
    bool all = true;
    // A failed catalogue does not stop the loop, so the rest are still tried. Qt asks the
    // translator installed last first, so texts from `names` go before the core's.
    for (const QString &name : QStringList{QStringLiteral("korimbo_core_en")} + names) {
        auto *translator = new QTranslator(&app);
        if (!translator->load(name, folder) || !QCoreApplication::installTranslator(translator)) {
            delete translator;
            all = false;
        }
    }
    return all;
}

} // namespace MessageLanguage
