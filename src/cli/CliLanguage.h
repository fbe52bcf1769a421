#pragma once

#include <QString>

class QCoreApplication;

// The language of korimbo-cli's messages, by the program's one rule (core/platform/MessageLanguage):
// Chinese in a Chinese locale, English elsewhere, from the English catalogues of the command line
// and of the core (built from the .ts files kept with the sources) in the program's translations
// folder. Machine-readable output (JSON keys, result words, exit statuses) is never translated.
// Main thread, before the command line is read.
namespace CliLanguage
{

// Installs the English catalogues from `folder` unless Chinese is wanted, else Qt's own Chinese
// texts (the parser's "Usage:", "Options:"); false when a catalogue it wants cannot be loaded (the
// messages then stay as written).
bool install(QCoreApplication &app, const QString &folder);

// A text of the core library (an item's status, why it failed, a plan's error) in the language of
// the messages (core/jobs/CoreTexts); any other text is returned as it is.
QString coreText(const QString &text);
// The same for a core text that counts something (marked QT_TRANSLATE_N_NOOP), in the form its
// language takes for `count` ("1 item", "2 items"); its placeholders stay as they are, the count
// among them, for the caller to fill.
QString coreText(const QString &text, int count);

} // namespace CliLanguage
