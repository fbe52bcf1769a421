#pragma once

#include <QString>

class QCoreApplication;

// The window's language, chosen once at start by the program's one rule (core/platform/MessageLanguage):
// in a Chinese locale the window shows its texts as written and Qt's own texts (standard buttons,
// the file dialogs) in Simplified Chinese; elsewhere the English catalogues of the window and of
// the core, and Qt's own texts as Qt writes them. Works on any application object, so a message
// printed before the window's QApplication exists (on a QCoreApplication) follows the choice too.
namespace QtTranslation
{

// `folder` holds the program's catalogues (AppPaths::translationsFolder). False when a catalogue
// the choice needs is not there; its texts then stay as written and nothing else changes.
bool install(QCoreApplication &app, const QString &folder);

} // namespace QtTranslation
