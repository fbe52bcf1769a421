/*
 * Encodes text for each standard stream and passes it to one flushing write(), which sets a
 * process-wide flag when a pipe turns out closed; readerGone() reads that flag, which is not reset
 * once set.
 */
#include "cli/CliOutput.h"

#include "cli/ExitStatus.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

namespace CliOutput
{

namespace
{

QAtomicInt closedReader;

void write(const QByteArray &bytes, FILE *stream)
{
    // Cleared first, because errno keeps its last value and an old EPIPE would make an unrelated
    // failure look like a closed pipe.
    errno = 0;
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size()) &&
        std::fflush(stream) == 0;
    if (!written) {
        if (errno == EPIPE)
            closedReader.storeRelaxed(1);
        std::clearerr(stream);
    }
}

} // namespace

void toStandardError(const QString &text)
{
    write(text.toLocal8Bit(), stderr);
}

void toStandardOutput(const QString &text)
{
    write(text.toUtf8(), stdout);
}

bool readerGone()
{
    return closedReader.loadRelaxed() != 0;
}

int usageError(const QString &reason, const QString &usage)
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    toStandardError(program + QStringLiteral(": ") + reason + QStringLiteral("\n\n") + usage);
    return ExitStatus::BadUsage;
}

} // namespace CliOutput
