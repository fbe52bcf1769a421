/*
 * Thin layer over the core's MessageLanguage and CoreTexts: one test of chineseWanted picks the
 * installer whose result is returned, and both coreText overloads forward to CoreTexts::shown.
 */
#include "cli/CliLanguage.h"

#include "core/jobs/CoreTexts.h"
#include "core/platform/MessageLanguage.h"

namespace CliLanguage
{

bool install(QCoreApplication &app, const QString &folder)
{
    if (MessageLanguage::chineseWanted())
        return MessageLanguage::installQtChinese(app);
    return MessageLanguage::installEnglish(app, folder, {QStringLiteral("korimbo_cli_en")});
}

QString coreText(const QString &text)
{
    return CoreTexts::shown(text);
}

QString coreText(const QString &text, int count)
{
    return CoreTexts::shown(text, count);
}

} // namespace CliLanguage
