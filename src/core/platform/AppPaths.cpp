#include "core/platform/AppPaths.h"

#include "core/platform/Platform.h"

#include <QDir>

AppPaths AppPaths::fromRunDir(const QString &dir)
{
    AppPaths p;
    p.runDir = QDir::toNativeSeparators(dir);
    while (p.runDir.size() > 1 && p.runDir.endsWith(Platform::separator()))
        p.runDir.chop(1);
    const QString sep = Platform::separator();
    p.settingsFolder = p.runDir + sep + QStringLiteral("data") + sep;
    p.settingsFile = p.settingsFolder + QStringLiteral("config.ini");
    p.encoder = p.runDir + sep + Platform::encoderRelativePath();
    p.defaultSaveFolder = p.runDir + sep + QStringLiteral("新媒体");
    return p;
}
