/*
 * Both outputs go through one write(), which hands the bytes over, flushes them and notes in
 * closedReader when a pipe's reader has gone. That mark is set once and not cleared again, so
 * readerGone() stays true for the rest of the process.
 */
#include "cli/CliOutput.h"

#include "cli/CliTexts.h"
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
    // Cleared first, so that the EPIPE looked for below comes from this write and not from an
    // older failure.
    errno = 0;
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size()) &&
        std::fflush(stream) == 0;
    if (!written) {
        if (errno == EPIPE)
            closedReader.storeRelaxed(1);
        // Takes the error mark off the stream; the lasting record is closedReader.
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

int usageError(const QString &reason, const QString &command)
{
    // A reason alone, short enough to stay on the screen; the whole help is one command away.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString asked = command.isEmpty() ? program : program + QLatin1Char(' ') + command;
    toStandardError(program + QStringLiteral(": ") + reason + QLatin1Char('\n') +
                    CliTexts::UsageHint().arg(asked) + QLatin1Char('\n'));
    return ExitStatus::BadUsage;
}

} // namespace CliOutput
