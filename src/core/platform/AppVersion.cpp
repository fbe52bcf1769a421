#include "core/platform/AppVersion.h"

namespace AppVersion
{

QString text()
{
    // Defined for this file alone, so a new version recompiles one file.
    return QStringLiteral(KORIMBO_VERSION);
}

QString desktopId()
{
    return QStringLiteral(KORIMBO_DESKTOP_ID);
}

} // namespace AppVersion
