#include "core/jobs/AppContext.h"
#include "core/jobs/batch/LeftoverJournal.h"
#include "core/platform/AppPaths.h"
#include "core/platform/AppVersion.h"
#include "core/platform/PathUtils.h"
#include "core/platform/Platform.h"
#include "gui/app/CommandLine.h"
#include "gui/app/MainWindow.h"
#include "gui/app/QtTranslation.h"
#include "gui/app/SingleInstance.h"
#include "gui/widgets/Texts.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include <cstdio>

namespace
{

// Help and version go to standard output, a usage error to standard error.
int answer(const CommandLine::Parsed &parsed)
{
    const QByteArray bytes = parsed.text.toLocal8Bit();
    std::FILE *stream = parsed.action == CommandLine::Action::UsageError ? stderr : stdout;
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
    return parsed.action == CommandLine::Action::UsageError ? 2 : 0;
}

void tellOnStandardError(const QString &text)
{
    const QByteArray bytes = (text + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

void tellRefused(const QString &text)
{
    tellOnStandardError(text);
    QMessageBox::information(nullptr, ShellTexts::WindowTitle, text);
}

bool answersAtOnce(const CommandLine::Parsed &parsed)
{
    return parsed.action == CommandLine::Action::Version || parsed.action == CommandLine::Action::Help;
}

} // namespace

int main(int argc, char **argv)
{
    // --version and --help need no display; a usage error waits until Qt has taken its own
    // options (-platform and the like) out of the line.
    QStringList given;
    for (int i = 0; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    const bool noDisplay = Platform::noDisplay(given);
    if (noDisplay || answersAtOnce(CommandLine::parse(given, QDir::currentPath()))) {
        // In the window's language, which the catalogues tell without a display.
        QCoreApplication core(argc, argv);
        QtTranslation::install(core, AppPaths::forThisProgram().translationsFolder);
        const CommandLine::Parsed parsed = CommandLine::parse(given, QDir::currentPath());
        if (answersAtOnce(parsed))
            return answer(parsed);
        // Instead of Qt's abort, which would suggest reinstalling.
        const QByteArray line = (ShellTexts::NoDisplay + QLatin1Char('\n')).toLocal8Bit();
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        return 1;
    }

    QApplication app(argc, argv);
    // The desktop matches the window (its taskbar entry, the launcher's progress) to the entry.
    QGuiApplication::setDesktopFileName(AppVersion::desktopId());
    const AppPaths paths = AppPaths::forThisProgram();
    // Before any text is made.
    QtTranslation::install(app, paths.translationsFolder);
    const CommandLine::Parsed parsed = CommandLine::parse(app.arguments(), QDir::currentPath());
    if (parsed.action != CommandLine::Action::Start)
        return answer(parsed);
    // Hiding to the tray must not end the program; only the shutdown does.
    app.setQuitOnLastWindowClosed(false);

    // One window per run directory: a second start hands its files to the first and ends.
    SingleInstance instance(paths.dataFolder);
    switch (instance.start(parsed.files)) {
    case SingleInstance::Start::First:
        if (!instance.isListening())
            tellOnStandardError(ShellTexts::NotListening);
        break;
    case SingleInstance::Start::HandedOver:
        return 0;
    case SingleInstance::Start::Refused:
        // The files reached no list: say so, where a terminal shows it and in a message.
        tellRefused(ShellTexts::HandOverRefused.arg(parsed.files.join(QLatin1Char('\n'))));
        return 1;
    case SingleInstance::Start::AlreadyRunning:
        QMessageBox::information(nullptr, ShellTexts::WindowTitle, ShellTexts::AlreadyRunning);
        // Files given to this start reached no list.
        return parsed.files.isEmpty() ? 0 : 1;
    }

    AppContext context(paths);
    PathUtils::ensureFolder(context.paths.settingsFolder);
    // What an earlier run that was killed left behind, and only that.
    LeftoverJournal::cleanLeftovers(context.paths.journalFolder);

    MainWindow window(context, ShellHooks::desktop());
    QObject::connect(&window, &MainWindow::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // Later starts may come while the question below is open (its dialog reads the socket too):
    // their files wait with the command line's until the kept lists came back, and join them.
    instance.setReceiver([&window](const QStringList &files) { return window.bringToFront(files); });
    window.takeFiles(parsed.files);
    window.offerKeptLists();
    // A signal while the question was open has ended the program already (its lists kept); the
    // event loop it asked to leave has not begun, and would never end.
    if (window.isShutDown())
        return 0;
    window.show();
    window.startTakingFiles();
    const int status = app.exec();
    instance.setReceiver({});
    return status;
}
