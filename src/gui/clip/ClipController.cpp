/*
 * Turns the clip tab's state into a batch job. When a job is asked for, makeJob() reads the
 * folder, the format and the options record from the controls, lets problemOf() check them, and
 * only then copies the list's rows into the batch. While the job runs, the durations it reports
 * are written back into the same list. choices() and showChoices() carry the format and the folder
 * over between runs as plain texts.
 */
#include "gui/clip/ClipController.h"

#include "core/jobs/AppContext.h"
#include "core/jobs/clip/ClipCommand.h"
#include "core/jobs/clip/ClipJob.h"
#include "core/jobs/clip/ClipJobTexts.h"
#include "core/jobs/clip/ClipStartCheck.h"
#include "core/jobs/convert/ConversionPlan.h"
#include "core/lists/MediaListModel.h"
#include "core/platform/PathUtils.h"
#include "core/settings/SettingsKeys.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/widgets/SaveLocationGroup.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

namespace
{
const int SourceColumn = 1;
const int DurationColumn = 2;
const int StatusColumn = 3;
} // namespace

ClipController::ClipController(AppContext &context, const Controls &controls, const Options &options,
                               MessageBox message, QObject *parent)
    : BatchController({controls.startButton,
                       ClipJobTexts::Captions,
                       ClipJobTexts::MessageTitle,
                       {controls.list},
                       controls.list,
                       StatusColumn},
                      QStringLiteral("clip"), std::move(message), parent),
      m_context(context), m_controls(controls), m_options(options)
{
    // Needs the data folder of the context, so it is set here and not in the base's arguments.
    setLogsFolder(QDir(context.paths.dataFolder).filePath(QStringLiteral("logs")));
    controls.list->fitColumn(StatusColumn, ClipJobTexts::rowStatuses());
    // canStart() is false at this point, since m_startAllowed stays false until setStartAllowed()
    // is called.
    refreshButton();
}

void ClipController::setStartAllowed(bool allowed)
{
    m_startAllowed = allowed;
    refreshButton();
}

bool ClipController::canStart() const
{
    return m_startAllowed && m_controls.list->model()->count() > 0;
}

QString ClipController::problemOf(const ClipOptionsRecord &record, ClipBatch &batch) const
{
    // Tested on the resolved folder, and first, so the further checks run only on a batch that has
    // one.
    if (batch.saveFolder.isEmpty())
        return ClipJobTexts::NoSaveFolder;
    return ClipStartCheck::apply(
        record, m_context.settings.read(Settings::Section::Clip, Settings::ClipKey::CustomArguments),
        m_options.fontsListed(), m_options.fontFile, batch);
}

std::unique_ptr<BatchJob> ClipController::makeJob()
{
    ClipBatch batch;
    // Set before the next step, which resolves the save folder against it.
    batch.relativeBase = m_context.paths.relativeBase;
    // A relative folder means the run directory, for the job and the encoder alike.
    batch.saveFolder = ConversionPlan::resolveSaveFolder(m_controls.save->folderText(), batch.relativeBase);
    const QString problem = problemOf(m_options.record(), batch);
    if (!problem.isEmpty()) {
        tell(problem);
        return nullptr;
    }

    // Created only after the checks passed, so a refused start leaves no new folder behind.
    PathUtils::ensureFolder(batch.saveFolder);
    MediaListModel *model = m_controls.list->model();
    // Batch row i is model row i; the duration handler below relies on that order when it uses the
    // job's row number for the list.
    for (int row = 0; row < model->count(); ++row)
        batch.rows << model->text(row, SourceColumn);
    batch.targetExtension = targetExtension();
    batch.globalOptions = m_context.options.arguments();

    auto job = std::make_unique<ClipJob>(m_context, batch);
    connect(job.get(), &ClipJob::rowDuration, this, [this](int row, const QString &text) {
        m_controls.list->model()->setText(row, DurationColumn, text);
    });
    return job;
}

BatchController::Choices ClipController::choices() const
{
    // The folder is kept as typed, not resolved, so a relative one stays relative.
    return {{KeptChoice::Format, targetExtension()}, {KeptChoice::Folder, m_controls.save->folderText()}};
}

void ClipController::showChoices(const Choices &kept)
{
    // A format that is not known gives -1 and leaves the buttons as they are.
    const qsizetype format = ClipCommand::targetExtensions().indexOf(kept.value(KeptChoice::Format));
    if (format >= 0 && format < m_controls.formats.size())
        m_controls.formats.at(format)->setChecked(true);
    if (kept.contains(KeptChoice::Folder))
        m_controls.save->folderBox()->setText(kept.value(KeptChoice::Folder));
}

QString ClipController::targetExtension() const
{
    const QStringList &extensions = ClipCommand::targetExtensions();
    // Button i stands for extension i, so the third button gives extensions[2]; with no button
    // checked the first extension is used.
    for (int i = 0; i < m_controls.formats.size(); ++i) {
        if (m_controls.formats[i]->isChecked())
            return extensions.value(i, extensions.first());
    }
    return extensions.first();
}
