#include "core/jobs/AppContext.h"
#include "core/platform/PathUtils.h"
#include "gui/app/MainWindow.h"
#include "gui/app/QtTranslation.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Hiding to the tray must not end the program; only the shutdown does.
    app.setQuitOnLastWindowClosed(false);
    QtTranslation::install(app);

    AppContext context(QCoreApplication::applicationDirPath());
    PathUtils::ensureFolder(context.paths.settingsFolder);

    MainWindow window(context, ShellHooks::desktop());
    QObject::connect(&window, &MainWindow::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    return app.exec();
}
