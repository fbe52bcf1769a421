#pragma once

#include <QColor>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

// The few places where the shell hands control to the desktop: the folder, file and colour
// dialogs, the desktop's "open", the close question and the jobs' messages. Tests replace them so no real
// dialog or browser ever appears.
struct ShellHooks {
    // Returns the chosen folder, or empty when cancelled.
    std::function<QString(QWidget *parent, const QString &title, const QString &initialFolder)> chooseFolder;
    std::function<void(const QUrl &target)> open;
    // True when the user wants to quit.
    std::function<bool(QWidget *parent)> confirmQuit;
    // True when the user wants the lists of a run that did not end in order back.
    std::function<bool(QWidget *parent)> confirmRestore;
    // One existing file, or empty when cancelled. start: the folder to open, or a file in it to
    // offer; filter in the form "名称 (*.a *.b)".
    std::function<QString(QWidget *parent, const QString &title, const QString &start, const QString &filter)>
        chooseFile;
    // The chosen colour, or an invalid one when cancelled.
    std::function<QColor(QWidget *parent, const QColor &initial)> chooseColour;
    // A message with a title and an OK button; without the hook the message goes nowhere.
    std::function<void(QWidget *parent, const QString &title, const QString &text)> inform;

    static ShellHooks desktop();
};

namespace Shell
{

// Choose folder: an empty title becomes the generic one; the answer is trimmed, cancel is empty.
QString chooseFolder(const ShellHooks &hooks, QWidget *parent, const QString &title,
                     const QString &initialFolder);

// The file and colour dialogs; without a hook they answer as cancelled.
QString chooseFile(const ShellHooks &hooks, QWidget *parent, const QString &title, const QString &start,
                   const QString &filter);
QColor chooseColour(const ShellHooks &hooks, QWidget *parent, const QColor &initial);

// "是否要退出软件？" titled "友情提示：" with the standard Yes and No buttons, not yet shown.
std::unique_ptr<QMessageBox> quitQuestion(QWidget *parent);
// The same for "上次没有正常退出，是否恢复列表？".
std::unique_ptr<QMessageBox> restoreQuestion(QWidget *parent);

// Opens a folder, file or web address with the desktop. Text with a scheme ("https://…") is an
// address; anything else is a local path.
void open(const ShellHooks &hooks, const QString &target);

} // namespace Shell
