#pragma once

class QCoreApplication;

// Qt's own texts (standard buttons such as Yes/No, the file dialogs) in Simplified Chinese, the
// language of the rest of the program.
namespace QtTranslation
{

// Loads Qt's Simplified Chinese translation from Qt's translations folder into the application.
// False when it is not installed there; Qt's own texts then stay English and nothing else changes.
bool install(QCoreApplication &app);

} // namespace QtTranslation
