/*
 * Turns the state of the conversion tab's controls into batches. Two kinds of data leave here: the
 * save mode, folder and delete choice live in m_settings, which the constructor fills, its
 * connections keep current and each job shares, while rows, target extension, encoder options and
 * stream host are gathered once per start in makeJob(). A start first checks the save folder, then
 * stores the save choice and then creates the job. choices() and showChoices() translate the same
 * controls to keyed text and back.
 */
#include "gui/convert/ConversionController.h"

#include "core/jobs/AppContext.h"
#include "core/jobs/convert/ConversionJob.h"
#include "core/jobs/convert/ConvertTexts.h"
#include "core/lists/MediaListModel.h"
#include "core/platform/PathUtils.h"
#include "core/settings/SettingsKeys.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/widgets/FormatGroup.h"
#include "gui/widgets/SaveLocationGroup.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

namespace
{
const int SourceColumn = 1;
const int StatusColumn = 2;
} // namespace

ConversionController::ConversionController(AppContext &context, const Controls &controls, MessageBox message,
                                           QObject *parent)
    : BatchController({controls.startButton,
                       ConvertTexts::Captions,
                       ConvertTexts::MessageTitle,
                       {controls.list},
                       controls.list,
                       StatusColumn},
                      QStringLiteral("conversion"), std::move(message), parent),
      m_context(context), m_controls(controls)
{
    setLogsFolder(QDir(context.paths.dataFolder).filePath(QStringLiteral("logs")));
    controls.list->fitColumn(StatusColumn, ConvertTexts::rowStatuses());
    SaveLocationGroup *save = m_controls.save;
    // The signals below report later changes only, so the values already shown must be copied
    // first; otherwise a batch would run with the defaults until the user touched a control.
    m_settings->setValues(
        {save->saveBesideSource(), save->folderText(), m_controls.deleteSource->isChecked()});
    connect(save, &SaveLocationGroup::saveBesideSourceChanged, this,
            [this](bool beside) { m_settings->setSaveBesideSource(beside); });
    connect(save, &SaveLocationGroup::folderTextChanged, this,
            [this](const QString &folder) { m_settings->setFolder(folder); });
    connect(m_controls.deleteSource, &QCheckBox::toggled, this,
            [this](bool remove) { m_settings->setDeleteSource(remove); });
    // Virtual calls reach this class's overrides only once the base constructor has finished, and
    // canStart() reads m_controls, so the button is refreshed here.
    refreshButton();
}

bool ConversionController::canStart() const
{
    return m_controls.list->model()->count() > 0;
}

// Returns null when a required save folder is missing. Nothing has been written to the settings at
// that point, so a refused start leaves the stored save choice as it was.
std::unique_ptr<BatchJob> ConversionController::makeJob()
{
    MediaListModel *model = m_controls.list->model();
    ConversionBatch batch;
    for (int row = 0; row < model->count(); ++row)
        batch.rows << model->text(row, SourceColumn);
    // A relative folder means the run directory, for the job and the encoder alike.
    batch.relativeBase = m_context.paths.relativeBase;
    const QString folder =
        ConversionPlan::resolveSaveFolder(m_controls.save->folderText(), batch.relativeBase);
    // An empty folder alone does not stop the start: the save mode and the rows together decide
    // whether one is needed.
    if (folder.isEmpty() &&
        ConversionPlan::needsSaveFolder(m_controls.save->saveBesideSource(), batch.rows)) {
        tell(ConvertTexts::NoSaveFolder);
        return nullptr;
    }
    writeSaveChoice(folder);
    batch.targetExtension = m_controls.format->targetExtension();
    batch.globalOptions = m_context.options.arguments();
    batch.streamHost = {m_context.settings.read(Settings::Section::Program, Settings::Key::StreamDomain,
                                                Settings::Default::StreamDomain),
                        m_context.settings.read(Settings::Section::Program, Settings::Key::StreamHostLabel,
                                                Settings::Default::StreamHostLabel)};
    // The job gets the shared pointer, not a copy of the values, so ticking the delete box during
    // a run changes what the job reads next.
    return std::make_unique<ConversionJob>(m_context, batch, m_settings);
}

BatchController::Choices ConversionController::choices() const
{
    const SaveLocationGroup *save = m_controls.save;
    return {{KeptChoice::Format, m_controls.format->targetExtension()},
            {KeptChoice::Save,
             save->saveBesideSource() ? Settings::Value::SaveBesideSource : Settings::Value::SaveInFolder},
            {KeptChoice::Folder, save->folderText()}};
}

// A key missing from the kept choices leaves its control untouched.
void ConversionController::showChoices(const Choices &kept)
{
    if (kept.contains(KeptChoice::Format))
        m_controls.format->setTargetExtension(kept.value(KeptChoice::Format));
    if (kept.contains(KeptChoice::Save)) {
        // Any kept value other than SaveBesideSource, even an unknown one, selects the folder
        // button.
        const bool beside = kept.value(KeptChoice::Save) == Settings::Value::SaveBesideSource;
        (beside ? m_controls.save->besideSourceButton() : m_controls.save->inFolderButton())
            ->setChecked(true);
    }
    if (kept.contains(KeptChoice::Folder))
        m_controls.save->folderBox()->setText(kept.value(KeptChoice::Folder));
}

void ConversionController::writeSaveChoice(const QString &resolvedFolder)
{
    const IniFile &settings = m_context.settings;
    const SaveLocationGroup *save = m_controls.save;
    // Saving beside the source returns early, so the folder stored by an earlier start survives.
    if (save->saveBesideSource()) {
        settings.write(Settings::Section::Convert, Settings::Key::SaveMode,
                       Settings::Value::SaveBesideSource);
        return;
    }
    PathUtils::ensureFolder(resolvedFolder);
    // The folder is created from the resolved path but stored as typed: a relative "out" stays
    // "out" in the settings.
    settings.write(Settings::Section::Convert, Settings::Key::SaveFolder, save->folderText());
    settings.write(Settings::Section::Convert, Settings::Key::SaveMode, Settings::Value::SaveInFolder);
}
