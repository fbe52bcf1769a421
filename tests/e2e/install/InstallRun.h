#pragma once

#include <QByteArray>
#include <QHash>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Runs the programs the installation tests need (cmake, cpack, dpkg-deb, the installed programs)
// and reads what they leave. Linux only.
namespace InstallRun
{

struct Result {
    int exitCode = -1; // -1: did not start, crashed or ran over ten minutes
    QByteArray output; // standard output and error together
};

Result run(const QString &program, const QStringList &arguments,
           const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
           const QString &workingFolder = {});

// The process has put its own handler on SIGTERM (the window does so while it starts).
bool handlesTermination(qint64 pid);

// The keys of a desktop entry's "[Desktop Entry]" group with their values as written.
QHash<QString, QString> desktopEntry(const QString &file);

} // namespace InstallRun
