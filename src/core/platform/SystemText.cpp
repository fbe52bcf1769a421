/*
 * Encodes text by a choice of platform made at compile time.
 */
#include "core/platform/SystemText.h"

namespace Platform
{

QByteArray listFileBytes(const QString &text)
{
#ifdef Q_OS_WIN
    return text.toLocal8Bit();
#else
    return text.toUtf8();
#endif
}

} // namespace Platform
