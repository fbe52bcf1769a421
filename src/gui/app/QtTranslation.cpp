#include "gui/app/QtTranslation.h"

#include "core/platform/MessageLanguage.h"

namespace QtTranslation
{

bool install(QCoreApplication &app)
{
    return MessageLanguage::installQtChinese(app);
}

} // namespace QtTranslation
