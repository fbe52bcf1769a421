#pragma once

#include "core/encoder/EncoderCommand.h"
#include "core/encoder/EncoderRunner.h"
#include "core/encoder/MediaFacts.h"
#include "core/encoder/MediaProbe.h"
#include "core/encoder/Prober.h"
#include "core/jobs/convert/ConversionPlan.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <cstdio>

// Writes the encoder commands a job would run, so that a benchmark's shell baseline runs the very
// same ones: one file per command holding its arguments NUL-separated, named "RRRR-S.run" (row
// RRRR, step S of the row, in run order), "RRRR-S.probe" for a probe by the encoder, which FFmpeg
// ends with a failure status because it names no output, or "RRRR-S.ffprobe" for a probe by the
// encoder's ffprobe. bench/common.sh runs them.
class CommandFiles
{
public:
    explicit CommandFiles(const QString &folder) : m_folder(folder) { QDir().mkpath(folder); }

    // The next command of `row`. False when it cannot be written.
    bool add(int row, const EncoderCommand &command, bool probe = false)
    {
        return write(row, command, probe ? QStringLiteral("probe") : QStringLiteral("run"));
    }

    // The probe of `source` that the jobs make for its facts: by the runner's ffprobe where it has
    // one, else by the encoder itself.
    bool addProbe(int row, const EncoderRunner &runner, const QStringList &globalOptions,
                  const QString &source)
    {
        if (runner.hasProber())
            return write(row, Prober::command(source), QStringLiteral("ffprobe"));
        return add(row, MediaProbe::command(globalOptions, source), true);
    }

    // The commands a conversion runs for a row of a local file: those planned for a source that
    // holds what most do (TrackPlan::usualSource), which run whole where they are the ones planned
    // for what the source holds. A source unlike most has its first run ended once the encoder has
    // described it, which no command file can do: such a row is refused, with a word on standard
    // error. Probes the source now to tell (the program's run reads it from its description).
    bool addConversion(int row, const EncoderRunner &runner, const QStringList &globalOptions,
                       const ConversionPlan::RowPlan &plan, const QString &targetExtension)
    {
        const auto commandsFor = [&](const MediaFacts &facts) {
            return ConversionPlan::commands(
                plan.kind, globalOptions, plan.source, plan.outputBase, targetExtension,
                TrackPlan::plan(facts, targetExtension, ConversionPlan::copiesVideo(plan.kind)));
        };
        const QVector<EncoderCommand> usual = commandsFor(TrackPlan::usualSource());
        const QVector<EncoderCommand> own =
            commandsFor(MediaFacts::probe(runner, globalOptions, plan.source));
        QStringList a, b;
        for (const EncoderCommand &command : usual)
            a << command.arguments() << QString();
        for (const EncoderCommand &command : own)
            b << command.arguments() << QString();
        if (a != b) {
            std::fprintf(stderr,
                         "%s does not hold what most sources do (one H.264 picture, one AAC sound): "
                         "its first run would be ended, which a command file cannot do\n",
                         qPrintable(plan.source));
            return false;
        }
        for (const EncoderCommand &command : usual) {
            if (!add(row, command))
                return false;
        }
        return true;
    }

private:
    bool write(int row, const EncoderCommand &command, const QString &suffix)
    {
        const int step = m_steps[row]++;
        QFile file(m_folder.filePath(
            QStringLiteral("%1-%2.%3").arg(row, 4, 10, QLatin1Char('0')).arg(step).arg(suffix)));
        if (command.isEmpty() || !file.open(QIODevice::WriteOnly))
            return false;
        for (const QString &arg : command.arguments()) {
            file.write(arg.toUtf8());
            file.write("", 1);
        }
        return file.error() == QFileDevice::NoError;
    }

public:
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
