#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QCoreApplication;

// The language of the program's messages, one rule for the window and korimbo-cli: Chinese, the
// language its texts are written in, or English through the English catalogues compiled by
// lrelease into the program's translations folder. Read from the locale variables as POSIX orders
// them; needs no application object, so a program can tell its language before it has one. What
// it stores or prints for machines never changes with it. Main thread, at start.
namespace MessageLanguage
{

// Whether messages are in Chinese for these locale variables: LC_ALL, else LC_MESSAGES, else
// LANG; a "zh" locale ("zh_CN.UTF-8", "zh_TW") is Chinese.
bool isChinese(const QByteArray &lcAll, const QByteArray &lcMessages, const QByteArray &lang);
// The same for this process's environment.
bool chineseWanted();

// Loads Qt's own texts (standard buttons, file dialogs, the command-line parser's "Usage:") in
// Simplified Chinese from Qt's translations folder into the application. False when they are
// not installed there; Qt's texts then stay English and nothing else changes.
bool installQtChinese(QCoreApplication &app);

// Installs the English catalogues `names` (base names of .qm files in `folder`) into `app`, the
// core's own catalogue first. False when one cannot be loaded; what it holds then stays Chinese.
bool installEnglish(QCoreApplication &app, const QString &folder, const QStringList &names);

} // namespace MessageLanguage
