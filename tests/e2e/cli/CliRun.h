#pragma once

// One run of korimbo-cli for the end-to-end tests, and what they check around it.

#include "TestSupport.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QtTest>

#include <csignal>
#include <unistd.h>

namespace CliTest
{

// One run of korimbo-cli. While it runs, the encoders it starts are noted, so the test can tell
// afterwards that none outlived it.
struct CliRun {
    QProcess process;
    QByteArray out;
    QByteArray err;
    QSet<qint64> encoders;
    // The korimbo-cli to run: the one built, unless a test runs a copy of its own.
    QString program = qEnvironmentVariable("KORIMBO_CLI");

    void start(const QStringList &arguments, const QString &workingFolder, const QByteArray &input = {})
    {
        process.setWorkingDirectory(workingFolder);
        // Its own process group, like a job a shell starts, so a Ctrl+C can go to the group.
        process.setChildProcessModifier([] { ::setpgid(0, 0); });
        if (input.isEmpty())
            process.setStandardInputFile(QProcess::nullDevice());
        process.start(program, arguments);
        QVERIFY2(process.waitForStarted(30000), "korimbo-cli did not start");
        if (!input.isEmpty()) {
            process.write(input);
            process.closeWriteChannel();
        }
    }

    // Reads on until `done` holds or the time is up (this test runs no event loop of its own).
    template <typename Test> bool pump(Test done, int ms = 120000)
    {
        QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired()) {
            if (process.state() == QProcess::NotRunning)
                break;
            for (qint64 pid : TestSupport::childProcessesOf(process.processId(), QStringLiteral("ffmpeg")))
                encoders.insert(pid);
            process.waitForReadyRead(50);
            out += process.readAllStandardOutput();
            err += process.readAllStandardError();
        }
        out += process.readAllStandardOutput();
        err += process.readAllStandardError();
        return done();
    }
    bool waitForError(const QString &text)
    {
        return pump([&] { return err.contains(text.toUtf8()); });
    }
    // Encoders of this run that write into `folder` (the conversions, not the probes).
    int encodersWriting(const QString &folder) const
    {
        int n = 0;
        for (qint64 pid : TestSupport::childProcessesOf(process.processId(), QStringLiteral("ffmpeg"))) {
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(folder.toUtf8()))
                ++n;
        }
        return n;
    }
    int finish()
    {
        pump([&] { return process.state() == QProcess::NotRunning; });
        process.waitForFinished(1000);
        out += process.readAllStandardOutput();
        err += process.readAllStandardError();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    // A Ctrl+C typed in a terminal reaches every process of the foreground group; a SIGTERM is
    // usually sent to the program alone.
    void signal(int number) const
    {
        const pid_t pid = pid_t(process.processId());
        ::kill(number == SIGINT ? -pid : pid, number);
    }

    // The JSON lines by source, in the order printed.
    QList<QJsonObject> items() const
    {
        QList<QJsonObject> items;
        for (const QByteArray &line : out.split('\n')) {
            if (line.isEmpty())
                continue;
            QJsonParseError error;
            items << QJsonDocument::fromJson(line, &error).object();
            if (error.error != QJsonParseError::NoError)
                qWarning() << "not JSON:" << line;
        }
        return items;
    }
    bool anyEncoderAlive() const
    {
        for (qint64 pid : encoders) {
            if (TestSupport::isAlive(pid))
                return true;
        }
        return false;
    }
};

// Processes whose command line mentions `text`: an encoder that outlived the program still
// names the test's folder.
inline QList<qint64> processesMentioning(const QString &text)
{
    QList<qint64> found;
    const QByteArray wanted = text.toUtf8();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (isPid && pid != QCoreApplication::applicationPid() && cmdline.open(QIODevice::ReadOnly) &&
            cmdline.readAll().contains(wanted) && TestSupport::isAlive(pid))
            found << pid;
    }
    return found;
}

inline QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// No encoder of the run is alive and no process names `folder` any more (an encoder that
// outlived the program still names the test's folder); waits a little for the last to go.
inline bool noEncoderLeft(const CliRun &run, const QString &folder)
{
    return QTest::qWaitFor([&] { return !run.anyEncoderAlive() && processesMentioning(folder).isEmpty(); },
                           5000);
}

// A stand-in for FFmpeg and its ffprobe in `folder` that only writes down each call (in
// `folder`/calls.log) and fails. Returns the stand-in encoder's path.
inline QString recordingEncoder(const QString &folder)
{
    QDir().mkpath(folder);
    for (const QString &name : {QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}) {
        const QString program = QDir(folder).filePath(name);
        const QByteArray script = "#!/bin/sh\necho \"$0 $*\" >> \"$(dirname \"$0\")/calls.log\"\nexit 1\n";
        if (!TestSupport::writeFile(program, script) ||
            !QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner))
            return {};
    }
    return QDir(folder).filePath(QStringLiteral("ffmpeg"));
}

// The "output" of every JSON line.
inline QStringList outputsOf(const QList<QJsonObject> &items)
{
    QStringList outputs;
    for (const QJsonObject &item : items)
        outputs << item.value(QStringLiteral("output")).toString();
    return outputs;
}

} // namespace CliTest
