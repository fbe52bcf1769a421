#pragma once

#include <QByteArray>

class QCoreApplication;

// The language of the program's messages: Chinese, the language its texts are written in, or
// English through the English catalogues. Read from the locale variables as POSIX orders them.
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

} // namespace MessageLanguage
