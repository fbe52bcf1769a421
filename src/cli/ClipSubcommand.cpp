/*
 * Clips a batch of videos with the options stored in a settings file. run() has batchOf() turn
 * that file and the command line into one ClipBatch, then either lists the planned outputs through
 * dryRun() or finds the encoder, prepares the folders and gives the batch to a ClipJob. Problems
 * with the settings end in refuse() before an encoder is looked for, in a dry run too. Once the
 * BatchView exists, a failed preparation ends through view.close(), so the items are still
 * reported.
 */
#include "cli/ClipSubcommand.h"

#include "cli/BatchView.h"
#include "cli/CliInputs.h"
#include "cli/CliOutput.h"
#include "cli/ClipCliTexts.h"
#include "cli/CommandParts.h"
#include "cli/DryRun.h"
#include "cli/ExitStatus.h"
#include "core/clip/FontList.h"
#include "core/encoder/GlobalEncoderOptions.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/clip/ClipJob.h"
#include "core/jobs/clip/ClipStartCheck.h"
#include "core/platform/PathUtils.h"
#include "core/platform/SystemFonts.h"
#include "core/settings/SettingsKeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace ClipSubcommand
{

namespace
{

// A path box's text taken from `folder` when it is relative; a folder's trailing separator stays.
void resolve(QString &path, const QDir &folder)
{
    // An empty path means nothing was chosen and must stay empty; joined to the folder it would
    // become the folder itself.
    if (path.isEmpty() || !QFileInfo(path).isRelative())
        return;
    // cleanPath drops a trailing separator, so it is noted first and put back: "logos/" in a
    // settings file under /cfg becomes /cfg/logos/.
    const bool isFolder = path.endsWith(QLatin1Char('/')) || path.endsWith(QDir::separator());
    path = QDir::toNativeSeparators(QDir::cleanPath(folder.filePath(path)) +
                                    (isFolder ? QStringLiteral("/") : QString()));
}

// The font box's entry the window would select for the stored font, and that entry's file.
QString chooseFont(ClipOptionsRecord &record)
{
    const QList<Platform::FontFile> fonts = Platform::systemFonts();
    const FontList::Box box = FontList::box(fonts, record.subtitleFont, Platform::chineseFontFile());
    // With no entry selected the stored name stays, and the file is looked up by that name.
    if (box.selected >= 0)
        record.subtitleFont = box.entries.at(box.selected);
    return FontList::fileOf(fonts, record.subtitleFont);
}

} // namespace

// Same form and exit status as CliOutput::usageError but without the pointer to the help, which
// would not explain a faulty settings file.
int refuse(const QString &problem)
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    CliOutput::toStandardError(program + QStringLiteral(": ") + problem + QLatin1Char('\n'));
    return ExitStatus::BadUsage;
}

// Expects an empty `problem` and writes to it only on failure; the batch returned then is
// incomplete and must not be run. A thread count from the command line replaces the stored one,
// while hwaccel can only switch hardware decoding on: a stored gpu choice stays in force without
// it.
ClipBatch batchOf(const CliOptions::Clip &options, const AppPaths &paths, const QString &workingFolder,
                  QString &problem)
{
    ClipBatch batch;
    const QString file = QDir::toNativeSeparators(
        options.optionsFile.isEmpty() ? paths.settingsFile
                                      : QDir(workingFolder).absoluteFilePath(options.optionsFile));
    // The settings file reads as defaults when it cannot be read; options nobody chose must not
    // run in its place.
    QFile readable(file);
    if (!QFileInfo(file).isFile() || !readable.open(QIODevice::ReadOnly)) {
        problem = ClipCliTexts::OptionsUnreadable().arg(file);
        return batch;
    }
    readable.close();
    const IniFile settings(file);
    ClipOptionsRecord record = ClipOptionsRecord::load(settings);
    if (!record.anyOptionTicked()) {
        problem = ClipCliTexts::NoOptionTicked().arg(file);
        return batch;
    }
    // The encoder runs in its own folder: every path it gets is absolute.
    const QDir folder = QFileInfo(file).absoluteDir();
    // Taken from the settings file's folder, not from workingFolder, so the same file means the
    // same images and sounds wherever the command is started.
    for (QString *path : {&record.audioPath, &record.watermarkPath, &record.upperImagePath,
                          &record.lowerImagePath, &record.backgroundPath})
        resolve(*path, folder);
    // The system's fonts are listed only when subtitles are ticked. This also puts the chosen name
    // into the record, so it has to come before the record is checked.
    const QString fontFile = record.subtitle ? chooseFont(record) : QString();
    // An empty result means accepted. The lambda refers to the local fontFile, so it may be called
    // only until this function returns.
    const QString refused = ClipStartCheck::apply(
        record, settings.read(Settings::Section::Clip, Settings::ClipKey::CustomArguments), true,
        [&fontFile] { return fontFile; }, batch);
    if (!refused.isEmpty()) {
        problem = ClipCliTexts::OptionsRejected().arg(file, refused);
        return batch;
    }

    // Comes after the checks, so a refused settings file is reported before the inputs are read.
    batch.rows = CliInputs::rows(options.inputs, workingFolder, CommandParts::readStandardInput,
                                 CliInputs::FolderFiles::Videos, options.separator);
    batch.targetExtension = options.format;
    // The window's thread and decoding choices, unless the command line makes its own.
    batch.globalOptions = GlobalEncoderOptions::build(
        record.threads || !options.threads.isEmpty(),
        options.threads.isEmpty() ? record.threadCount : options.threads, record.gpu || options.hwaccel);
    batch.saveFolder = PathUtils::resolvedFolder(
        options.outputFolder.isEmpty() ? workingFolder : options.outputFolder, workingFolder);
    batch.relativeBase = workingFolder;
    batch.existing = options.existing;
    return batch;
}

namespace
{

// The batch as the clip job's own planner plans it, told and not run.
int dryRun(const CliOptions::Clip &options, const ClipBatch &batch)
{
    const ClipBatchPlan plan(batch);
    QVector<DryRun::Item> items;
    for (int row = 0; row < plan.count(); ++row) {
        DryRun::Item item;
        item.report.source = plan.source(row);
        item.report.output = plan.output(row);
        items << item;
    }
    // The last argument is true only for Skip, the choice that leaves an existing output alone.
    return DryRun::show(items, options, options.existing == ExistingOutput::Skip);
}

} // namespace

int run(const CliOptions::Clip &options, const QString &usage, const AppPaths &paths)
{
    // Read once and handed on, so the settings file, inputs, output folder and logs share one base
    // for relative paths.
    const QString workingFolder = QDir::currentPath();
    QString problem;
    const ClipBatch batch = batchOf(options, paths, workingFolder, problem);
    if (!problem.isEmpty())
        return refuse(problem);

    AppContext context(paths);
    // Filled by the calls below when they refuse to go on; it is then the exit status.
    int status = 0;
    if (options.dryRun) {
        if (!DryRun::ready(options, context.paths.encoder, workingFolder, usage, batch.rows.isEmpty(),
                           ClipCliTexts::NothingToClip(), options.outputFolder, status))
            return status;
        return dryRun(options, batch);
    }
    context.encoder = CommandParts::encoderFor(options, context.paths.encoder, workingFolder, usage, status);
    if (context.encoder.isEmpty())
        return status;

    QElapsedTimer clock;
    clock.start();
    const BatchView::Mode mode = CommandParts::viewMode(options.quiet);
    BatchView view(mode, options.json, batch.rows, CommandParts::sinks(clock));
    // Nothing to clip counts as success, with a notice and status 0, and is settled before an
    // output folder is created.
    if (batch.rows.isEmpty()) {
        view.notice(ClipCliTexts::NothingToClip());
        return 0;
    }
    if (!options.outputFolder.isEmpty() &&
        !CommandParts::prepareOutputFolder(options.outputFolder, workingFolder))
        return view.close(); // the items are reported as not made
    // The subtitle's text file goes to a work folder of this run alone.
    std::unique_ptr<QTemporaryDir> work;
    // `work` lives at function level because QTemporaryDir deletes its folder when destroyed: the
    // folder has to last until runBatch returns. It is made before the job, which is built from
    // the same context.
    if (batch.parameters.options.subtitle) {
        work = CommandParts::ownWorkFolder(context);
        if (!work)
            return view.close();
    }

    ClipJob job(context, batch);
    job.setParallel(options.jobs);
    // Progress is wanted only where the view draws on a terminal.
    job.setProgressReported(mode == BatchView::Mode::Terminal);
    // Logging is attached before the batch starts; if it cannot be set up, no item runs.
    if (!CommandParts::keepLogs(job, view, options, workingFolder))
        return view.close();
    return CommandParts::runBatch(job, view, context);
}

} // namespace ClipSubcommand
