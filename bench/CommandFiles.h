#pragma once

#include "core/encoder/EncoderCommand.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>

// Writes the encoder commands a job would run, so that a benchmark's shell baseline runs the very
// same ones: one file per command holding its arguments NUL-separated, named "RRRR-S.run" (row
// RRRR, step S of the row, in run order), or "RRRR-S.probe" for a probe, which FFmpeg ends with a
// failure status because it names no output. bench/common.sh runs them.
class CommandFiles
{
public:
    explicit CommandFiles(const QString &folder) : m_folder(folder) { QDir().mkpath(folder); }

    // The next command of `row`. False when it cannot be written.
    bool add(int row, const EncoderCommand &command, bool probe = false)
    {
        const int step = m_steps[row]++;
        QFile file(m_folder.filePath(QStringLiteral("%1-%2.%3")
                                         .arg(row, 4, 10, QLatin1Char('0'))
                                         .arg(step)
                                         .arg(probe ? QStringLiteral("probe") : QStringLiteral("run"))));
        if (command.isEmpty() || !file.open(QIODevice::WriteOnly))
            return false;
        for (const QString &arg : command.arguments()) {
            file.write(arg.toUtf8());
            file.write("", 1);
        }
        return file.error() == QFileDevice::NoError;
    }

    // Takes "--print <folder>" off the end of a benchmark program's arguments: the folder, or empty
    // when the program is to run its job.
    static QString takePrintFolder(QStringList &args)
    {
        const qsizetype at = args.indexOf(QStringLiteral("--print"));
        if (at < 0)
            return {};
        const QString folder = args.value(at + 1);
        args = args.mid(0, at);
        return folder;
    }

private:
    QDir m_folder;
    QHash<int, int> m_steps;
};
