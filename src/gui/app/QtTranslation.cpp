/*
 * Asks the shared language rule once and forwards to one of two installers, whose result is
 * returned unchanged.
 */
#include "gui/app/QtTranslation.h"

#include "core/platform/MessageLanguage.h"

namespace QtTranslation
{

bool install(QCoreApplication &app, const QString &folder)
{
    if (MessageLanguage::chineseWanted())
        return MessageLanguage::installQtChinese(app);
    return MessageLanguage::installEnglish(app, folder, {QStringLiteral("korimbo_en")});
}

} // namespace QtTranslation
