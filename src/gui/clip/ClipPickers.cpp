/*
 * Connects the picker buttons to file and folder dialogs and puts the result into the matching
 * path box. The constructor finds each box by its settings key and ties it to its button; a click
 * then runs pickFile() or pickFolder(), both of which end with the save. The image buttons share
 * one FileDialog, so a pick with one of them can set where the next one starts.
 */
#include "gui/clip/ClipPickers.h"

#include "core/clip/ClipTexts.h"
#include "core/platform/PathUtils.h"
#include "core/settings/SettingsKeys.h"
#include "gui/clip/ClipOptionsPanel.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

ClipPickers::ClipPickers(ClipOptionsPanel *panel, const ShellHooks &hooks, std::function<void()> save,
                         QObject *parent)
    : QObject(parent), m_panel(panel), m_hooks(hooks),
      m_save(std::move(save)), m_audio{ClipTexts::AudioFilter, {}, {}}, m_image{
                                                                            ClipTexts::ImageFilter, {}, {}}
{
    namespace K = Settings::ClipKey;
    // Gives null for a key not bound to a line edit, and the pickers use the box unchecked, so
    // pass only keys of path boxes.
    const auto box = [panel](const QString &key) { return qobject_cast<QLineEdit *>(panel->control(key)); };
    // The dialog is captured by reference and must outlive the connection; m_audio and m_image are
    // members of the context object.
    const auto onFile = [this](QPushButton *button, QLineEdit *target, FileDialog &dialog) {
        // The dialog is titled after the button that opened it.
        connect(button, &QPushButton::clicked, this,
                [this, button, target, &dialog] { pickFile(target, dialog, button->text()); });
    };
    const auto onFolder = [this](QPushButton *button, QLineEdit *target, const QString &title) {
        connect(button, &QPushButton::clicked, this, [this, target, title] { pickFolder(target, title); });
    };
    onFile(panel->singleAudioButton(), box(K::AudioPath), m_audio);
    onFolder(panel->randomAudioButton(), box(K::AudioPath), ClipTexts::AudioFolderTitle);
    onFile(panel->watermarkButton(), box(K::WatermarkPath), m_image);
    onFile(panel->upperImageButton(), box(K::UpperImagePath), m_image);
    onFile(panel->lowerImageButton(), box(K::LowerImagePath), m_image);
    onFile(panel->singleImageButton(), box(K::BackgroundPath), m_image);
    onFolder(panel->randomImageButton(), box(K::BackgroundPath), ClipTexts::ImageFolderTitle);
}

void ClipPickers::pickFile(QLineEdit *box, FileDialog &dialog, const QString &title)
{
    // A filled box opens the dialog in its folder; an empty one where the dialog was last.
    if (!box->text().isEmpty())
        dialog.folder = PathUtils::folderOf(box->text());
    // The file chosen last is offered again in its name field.
    QString start = dialog.folder;
    // The name is appended directly, so the folder text has to end in a separator already.
    if (!start.isEmpty() && !dialog.lastFile.isEmpty())
        start += QFileInfo(dialog.lastFile).fileName();
    const QString chosen = Shell::chooseFile(m_hooks, m_panel->window(), title, start, dialog.filter);
    // Cancelling keeps the box and the last file, though dialog.folder may already have followed
    // the box.
    if (!chosen.isEmpty()) {
        box->setText(chosen);
        dialog.folder = PathUtils::folderOf(chosen);
        dialog.lastFile = chosen;
    }
    m_save();
}

void ClipPickers::pickFolder(QLineEdit *box, const QString &title)
{
    const QString chosen = Shell::chooseFolder(m_hooks, m_panel->window(), title, QString());
    // The separator keeps a folder distinct from a single file's path, since both kinds go into
    // the same box.
    if (!chosen.isEmpty())
        box->setText(PathUtils::withTrailingSeparator(chosen));
    m_save();
}
