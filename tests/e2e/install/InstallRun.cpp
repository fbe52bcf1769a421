/*
 * Starts a program and waits for its end, reads a process's caught signals from /proc, and parses
 * a desktop entry. The functions share no state and report failure in what they return: exit code
 * -1, false or an empty hash.
 */
#include "InstallRun.h"

#include <QFile>
#include <QProcess>

#include <csignal>

namespace InstallRun
{

Result run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env,
           const QString &workingFolder)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    Result result;
    // The wait also fails when the program never started, so a failed start, a timeout and a crash
    // all leave exitCode at -1.
    if (!process.waitForFinished(10 * 60 * 1000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        // Lets the killed process end before its remaining output is collected.
        process.waitForFinished();
        result.output = process.readAll();
        return result;
    }
    result.exitCode = process.exitCode();
    result.output = process.readAll();
    return result;
}

bool handlesTermination(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            bool ok = false;
            const qulonglong caught = line.mid(7).trimmed().toULongLong(&ok, 16);
            // Signal n is bit n - 1 of the hexadecimal mask: SIGTERM is 15, so a mask of 4000
            // gives true.
            return ok && (caught & (1ULL << (SIGTERM - 1)));
        }
    }
    return false;
}

QHash<QString, QString> desktopEntry(const QString &file)
{
    QFile in(file);
    QHash<QString, QString> keys;
    if (!in.open(QIODevice::ReadOnly))
        return keys;
    bool inGroup = false;
    for (const QByteArray &raw : in.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // Any other group header ends the collecting. Values are split at the first equals sign
        // only, so "Exec=app --x=1" gives "app --x=1".
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QLatin1String("[Desktop Entry]");
        else if (inGroup && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('#')))
            keys.insert(line.section(QLatin1Char('='), 0, 0).trimmed(),
                        line.section(QLatin1Char('='), 1).trimmed());
    }
    return keys;
}

} // namespace InstallRun
