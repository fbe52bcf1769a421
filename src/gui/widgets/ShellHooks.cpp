/*
 * Connects the shell to the desktop's real dialogs and wraps some of the hooks in functions that
 * cope with a hook that is not set. ShellHooks::desktop() fills every hook with its Qt version.
 * The Shell functions take the hooks as an argument, so the same calling code works with
 * replacements. The two questions are built apart from being shown, which lets them be examined
 * without a modal dialog.
 */
#include "gui/widgets/ShellHooks.h"

#include "gui/widgets/Texts.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

ShellHooks ShellHooks::desktop()
{
    ShellHooks hooks;
    hooks.chooseFolder = [](QWidget *parent, const QString &title, const QString &initialFolder) {
        const QString chosen = QFileDialog::getExistingDirectory(parent, title, initialFolder);
        return QDir::toNativeSeparators(chosen);
    };
    hooks.open = [](const QUrl &target) { QDesktopServices::openUrl(target); };
    hooks.confirmQuit = [](QWidget *parent) {
        // The temporary box lives until the end of the whole expression, so it outlasts exec(). An
        // answer other than Yes counts as no.
        return Shell::quitQuestion(parent)->exec() == QMessageBox::Yes;
    };
    hooks.confirmRestore = [](QWidget *parent) {
        return Shell::restoreQuestion(parent)->exec() == QMessageBox::Yes;
    };
    hooks.chooseFile = [](QWidget *parent, const QString &title, const QString &start,
                          const QString &filter) {
        // The filter's caption is enough; its list of patterns is not for the user.
        return QDir::toNativeSeparators(QFileDialog::getOpenFileName(parent, title, start, filter, nullptr,
                                                                     QFileDialog::HideNameFilterDetails));
    };
    hooks.chooseColour = [](QWidget *parent, const QColor &initial) {
        return QColorDialog::getColor(initial, parent);
    };
    hooks.inform = [](QWidget *parent, const QString &title, const QString &text) {
        QMessageBox::information(parent, title, text);
    };
    return hooks;
}

namespace Shell
{

QString chooseFolder(const ShellHooks &hooks, QWidget *parent, const QString &title,
                     const QString &initialFolder)
{
    // Calling an empty std::function throws, so a missing hook is answered here as a cancelled
    // dialog.
    if (!hooks.chooseFolder)
        return {};
    const QString shown = title.isEmpty() ? ShellTexts::DefaultFolderDialog : title;
    return hooks.chooseFolder(parent, shown, initialFolder).trimmed();
}

QString chooseFile(const ShellHooks &hooks, QWidget *parent, const QString &title, const QString &start,
                   const QString &filter)
{
    return hooks.chooseFile ? hooks.chooseFile(parent, title, start, filter) : QString();
}

QColor chooseColour(const ShellHooks &hooks, QWidget *parent, const QColor &initial)
{
    return hooks.chooseColour ? hooks.chooseColour(parent, initial) : QColor();
}

// Both questions share the title and the buttons and differ only in their text. The caller owns
// the box and must keep it alive while it is shown.
static std::unique_ptr<QMessageBox> yesNoQuestion(QWidget *parent, const QString &text)
{
    return std::make_unique<QMessageBox>(QMessageBox::Question, ShellTexts::QuitTitle, text,
                                         QMessageBox::Yes | QMessageBox::No, parent);
}

std::unique_ptr<QMessageBox> quitQuestion(QWidget *parent)
{
    return yesNoQuestion(parent, ShellTexts::QuitQuestion);
}

std::unique_ptr<QMessageBox> restoreQuestion(QWidget *parent)
{
    return yesNoQuestion(parent, ShellTexts::RestoreQuestion);
}

void open(const ShellHooks &hooks, const QString &target)
{
    if (!hooks.open)
        return;
    // A drive letter ("C:") also parses as a scheme, so only "scheme://" counts as an address.
    const QUrl url = target.contains(QLatin1String("://"))
                         ? QUrl(target)
                         : QUrl::fromLocalFile(QDir::fromNativeSeparators(target));
    hooks.open(url);
}

} // namespace Shell
