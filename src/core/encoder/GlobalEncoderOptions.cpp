/*
 * build() only composes a list from its switches; readers see no change until a list goes through
 * set(), which replaces it under the mutex that arguments() also takes.
 */
#include "core/encoder/GlobalEncoderOptions.h"

#include <QMutexLocker>

QStringList GlobalEncoderOptions::build(bool threads, const QString &threadCount, bool gpu)
{
    QStringList args;
    if (threads)
        args << QStringLiteral("-threads") << threadCount;
    if (gpu)
        args << QStringLiteral("-hwaccel") << QStringLiteral("auto");
    return args;
}

void GlobalEncoderOptions::set(const QStringList &arguments)
{
    QMutexLocker lock(&m_mutex);
    m_arguments = arguments;
}

QStringList GlobalEncoderOptions::arguments() const
{
    QMutexLocker lock(&m_mutex);
    return m_arguments;
}
