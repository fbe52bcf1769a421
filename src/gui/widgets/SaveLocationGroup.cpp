/*
 * Lets the user type, browse for or open the folder a tab saves to, and passes changes on as
 * signals. load() has to run first: it supplies the base for relative folders and fills the box
 * from the settings. After that the box's text is the single source that resolvedFolder(),
 * browse() and openFolder() work from. The settings object is held by reference and must outlive
 * the group.
 */
#include "gui/widgets/SaveLocationGroup.h"

#include "core/platform/AppPaths.h"
#include "core/platform/PathUtils.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsKeys.h"
#include "gui/widgets/Texts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

SaveLocationGroup::SaveLocationGroup(const IniFile &settings, const ShellHooks &hooks, const Setup &setup,
                                     QWidget *parent)
    : QGroupBox(setup.title, parent), m_settings(settings), m_hooks(hooks), m_setup(setup),
      m_folder(new QLineEdit), m_browse(new QPushButton(ShellTexts::Browse)),
      m_open(new QPushButton(ShellTexts::OpenFolder))
{
    auto *column = new QVBoxLayout(this);
    auto *folderRow = new QHBoxLayout;
    // Without the choice both radio buttons stay null, so the other methods test for them or for
    // withModeChoice before using them.
    if (setup.withModeChoice) {
        m_besideSource = new QRadioButton(ShellTexts::SaveBesideSource);
        m_inFolder = new QRadioButton(ShellTexts::SaveInFolder);
        m_inFolder->setChecked(true);
        column->addWidget(m_besideSource);
        folderRow->addWidget(m_inFolder);
        // The two buttons exclude each other, so this one toggles whichever is clicked and one
        // connection reports both directions.
        connect(m_besideSource, &QRadioButton::toggled, this, &SaveLocationGroup::saveBesideSourceChanged);
    }
    folderRow->addWidget(m_folder, 1);
    column->addLayout(folderRow);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_browse);
    buttonRow->addWidget(m_open);
    column->addLayout(buttonRow);

    connect(m_folder, &QLineEdit::textChanged, this, &SaveLocationGroup::folderTextChanged);
    connect(m_browse, &QPushButton::clicked, this, &SaveLocationGroup::browse);
    connect(m_open, &QPushButton::clicked, this, &SaveLocationGroup::openFolder);
}

void SaveLocationGroup::load(const AppPaths &paths)
{
    // Set before anything resolves the folder, since resolvedFolder() below reads it.
    m_relativeBase = paths.relativeBase;
    const QString folder =
        m_settings.read(m_setup.section, Settings::Key::SaveFolder, paths.defaultSaveFolder);
    m_folder->setText(folder);
    // A folder that cannot be created is still shown and used; the job reports what fails.
    PathUtils::ensureFolder(resolvedFolder());
    if (m_setup.withModeChoice) {
        // A missing entry counts as "in the folder"; a stored value other than that one selects
        // "beside the source".
        const bool inFolder = m_settings.read(m_setup.section, Settings::Key::SaveMode,
                                              Settings::Value::SaveInFolder) == Settings::Value::SaveInFolder;
        (inFolder ? m_inFolder : m_besideSource)->setChecked(true);
    }
}

QString SaveLocationGroup::folderText() const
{
    return m_folder->text();
}

QString SaveLocationGroup::resolvedFolder() const
{
    return PathUtils::resolvedFolder(m_folder->text(), m_relativeBase);
}

bool SaveLocationGroup::saveBesideSource() const
{
    return m_besideSource && m_besideSource->isChecked();
}

void SaveLocationGroup::browse()
{
    // Browsing means "save in a folder", whether or not a folder is then chosen.
    if (m_inFolder)
        m_inFolder->setChecked(true);
    const QString chosen = Shell::chooseFolder(m_hooks, window(), m_setup.dialogTitle, resolvedFolder());
    // Cancelling leaves the box and the stored folder alone, though the switch to folder mode
    // above stays.
    if (chosen.isEmpty())
        return;
    m_folder->setText(chosen);
    // Only a folder picked in the dialog is stored here; typed text changes the box and emits the
    // signal without being written.
    m_settings.write(m_setup.section, Settings::Key::SaveFolder, m_folder->text());
}

void SaveLocationGroup::openFolder()
{
    Shell::open(m_hooks, resolvedFolder());
}
