#pragma once

#include <QString>

class QCoreApplication;

// The language of korimbo-cli's messages. Its texts are written in Chinese; outside a Chinese
// locale they are shown in English, through Qt's translation system: the English catalogue
// (korimbo_cli_en.qm, built from the .ts kept with the sources) is loaded from the program's
// translations folder. Machine-readable output (JSON keys, result words, exit statuses) is never
// translated. Main thread, before the command line is read.
namespace CliLanguage
{

// Installs the English catalogue from `folder` unless Chinese is wanted (MessageLanguage), else
// Qt's own Chinese texts (the parser's "Usage:", "Options:"); false when the catalogue it wants
// cannot be loaded (the messages then stay as written).
bool install(QCoreApplication &app, const QString &folder);

// A text of the core library as korimbo-cli prints it (an item's status, why it failed, a plan's
// error): the core writes its texts in Chinese and knows nothing of the language of the command
// line, so the text is looked up here among the core texts the command line shows, placeholders
// and all ("写入失败：%1" matches "写入失败：No space left on device"), and given in the
// language of the messages. Any other text (an encoder's own line) is returned as it is.
QString coreText(const QString &text);

} // namespace CliLanguage
