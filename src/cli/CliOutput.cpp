#include "cli/CliOutput.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace CliOutput
{

void toStandardError(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

void toStandardOutput(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // A reader that went away is no reason to stop the batch; the write just fails.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

int usageError(const QString &reason, const QString &usage)
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    toStandardError(program + QStringLiteral(": ") + reason + QStringLiteral("\n\n") + usage);
    return 2;
}

} // namespace CliOutput
