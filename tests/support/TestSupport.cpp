#include "TestSupport.h"

#include <QStandardPaths>

namespace TestSupport {

QString realFfmpeg()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

QString fakeEncoder()
{
    return qEnvironmentVariable("KORIMBO_FAKE_ENCODER");
}

} // namespace TestSupport
