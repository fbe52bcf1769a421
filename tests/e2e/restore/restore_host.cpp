// The window program as a user runs it, minus its dialogs, so a test can kill it in the middle of
// a conversion batch and look at what the next start finds.
//   restore_host <run dir> <save folder> <format> <file>...
// Fills the conversion list with the files, chooses the format ("mkv") and the save folder and
// starts the conversion.
#include "core/jobs/AppContext.h"
#include "core/platform/PathUtils.h"
#include "gui/app/MainWindow.h"
#include "gui/convert/ConvertTab.h"
#include "gui/widgets/FormatGroup.h"
#include "gui/widgets/SaveLocationGroup.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return 2;
    AppContext context(args.at(1));
    PathUtils::ensureFolder(context.paths.settingsFolder);
    ShellHooks hooks;
    hooks.inform = [](QWidget *, const QString &, const QString &) {};
    MainWindow window(context, hooks);
    QObject::connect(&window, &MainWindow::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window.offerKeptLists();
    window.addToConversionList(args.mid(4));
    window.convertTab()->saveLocation()->folderBox()->setText(args.at(2));
    if (!window.convertTab()->formatGroup()->setTargetExtension(args.at(3)))
        return 2;
    window.show();
    window.convertTab()->startButton()->click();
    return app.exec();
}
