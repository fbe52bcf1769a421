// The encoder commands korimbo-cli runs for a convert command line, written as command files
// (CommandFiles.h) for a benchmark's shell baseline: the rows the command line names, planned as
// korimbo-cli plans them (CommandFiles::addConversion).
// Usage: cli_commands <folder> convert [the options and inputs of korimbo-cli convert]
#include "CommandFiles.h"
#include "cli/CliInputs.h"
#include "cli/CliOptions.h"
#include "cli/CommandParts.h"
#include "core/encoder/MediaProbe.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/convert/ConversionBatchPlan.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const CliOptions::Parsed parsed =
        CliOptions::parse(QStringList{QStringLiteral("korimbo-cli")} + args.mid(2));
    if (args.size() < 3 || parsed.action != CliOptions::Action::Convert) {
        std::fprintf(stderr, "usage: cli_commands <folder> convert [options] INPUT...\n%s\n",
                     qPrintable(parsed.text));
        return 2;
    }
    const CliOptions::Convert &options = parsed.convert;
    const QString workingFolder = QDir::currentPath();
    // A run directory of its own: its settings file holds the defaults, as a fresh korimbo-cli's does.
    QTemporaryDir runDir;
    AppContext context(runDir.path());

    // The batch as ConvertCommand builds it; the benchmark's first run of korimbo-cli confirms that
    // the two still agree.
    ConversionBatch batch;
    batch.rows =
        CliInputs::rows(options.inputs, workingFolder, CommandParts::readStandardInput,
                        options.format == QLatin1String("mp3") ? CliInputs::FolderFiles::VideosAndSound
                                                               : CliInputs::FolderFiles::Videos);
    batch.targetExtension = options.format;
    batch.globalOptions =
        GlobalEncoderOptions::build(!options.threads.isEmpty(), options.threads, options.hwaccel);
    batch.streamHost = {context.settings.read(Settings::Section::Program, Settings::Key::StreamDomain,
                                              Settings::Default::StreamDomain),
                        context.settings.read(Settings::Section::Program, Settings::Key::StreamHostLabel,
                                              Settings::Default::StreamHostLabel)};
    batch.relativeBase = workingFolder;
    ConversionSettings live;
    live.setValues({options.beside,
                    options.beside || options.outputFolder.isEmpty() ? workingFolder : options.outputFolder,
                    options.deleteSource});
    ConversionBatchPlan plan(batch, live.values());
    // The encoder the command line names, with the ffprobe korimbo-cli finds for it.
    context.encoder = options.encoder.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("ffmpeg"))
                                                : options.encoder;
    const EncoderRunner runner = context.runner();

    CommandFiles files(args[1]);
    for (int row = 0; row < plan.count(); ++row) {
        const ConversionPlan::RowPlan rowPlan = plan.row(row, live.values());
        if (!files.addConversion(row, runner, batch.globalOptions, rowPlan, batch.targetExtension))
            return 1;
    }
    return 0;
}
