/*
 * Makes and inspects media fixtures with the installed FFmpeg tools, holds an encoder run at a
 * chosen moment, and looks at files and processes to show what a run left behind. The clip makers
 * build argument lists for runTool(), and a clip counts as made when the exit code is 0 and the
 * output file is not empty. The ffprobe readers share ffprobeValue() and turn its comma-joined
 * text into a number or a list. GatedEncoder and the shell script it writes coordinate through a
 * marker file and a named pipe in one folder. The process functions read /proc through readStat().
 */
#include "TestSupport.h"

#include "core/encoder/ConsoleCapture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TestSupport
{

// Looked up anew on every call, so a test that changes PATH changes the answer.
QString realFfmpeg()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

QString realFfprobe()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
}

// The path comes from the environment of the test run; it is empty when the variable is not set.
QString fakeEncoder()
{
    return qEnvironmentVariable("KORIMBO_FAKE_ENCODER");
}

// Returns standard output as text, without the error output. When the program is missing, fails to
// start or exceeds two minutes, *exitCode is left untouched, so callers set it to -1 beforehand. A
// crash also gives -1.
static QString runTool(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    if (program.isEmpty())
        return {};
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    // FFmpeg reads commands from its standard input; the null device keeps it from waiting on or
    // consuming the input of the test run.
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(program, args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        // Waits once more after the kill so that the process is reaped before its QProcess goes.
        p.waitForFinished();
        return {};
    }
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// With a readSize of 3, the bytes "ab", 0x01, "cdefg" arrive as "ab", "cde" and "fg". An empty
// part adds nothing. readSize must be positive, since the loop advances by it.
QString consoleOf(const QByteArray &bytes, int readSize)
{
    ConsoleCapture capture;
    for (const QByteArray &part : bytes.split('\x01')) {
        for (qsizetype at = 0; at < part.size(); at += readSize)
            capture.add(part.mid(at, readSize));
    }
    return capture.console();
}

QString mergePieceConsole()
{
    return QStringLiteral(
        "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from '/v/a.mp4':\r\n"
        "  Duration: 00:00:05.00, start: 0.000000, bitrate: 243 kb/s\r\n"
        "  Stream #0:0[0x1](und): Video: h264 (High 4:4:4 Predictive) (avc1 / 0x31637661), "
        "yuv444p(progressive), "
        "1280x720 [SAR 1:1 DAR 16:9], 195 kb/s, 25 fps, 25 tbr, 12800 tbn (default)\r\n"
        "  Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 48000 Hz, mono, fltp, 69 kb/s "
        "(default)\r\n"
        "Output #0, mpegts, to '/w/1.ts':\r\n"
        "  Metadata:\r\n"
        "    encoder         : Lavf59.27.100\r\n"
        "  Stream #0:0(und): Video: h264, yuv420p(tv, progressive), 1280x720 [SAR 1:1 DAR 16:9], q=2-31, 25 "
        "fps, "
        "90k tbn (default)\r\n");
}

bool makeClip(const QString &path, const ClipOptions &clip)
{
    const QString seconds = QString::number(clip.seconds);
    QStringList args{QStringLiteral("-v"),
                     QStringLiteral("error"),
                     QStringLiteral("-y"),
                     QStringLiteral("-f"),
                     QStringLiteral("lavfi"),
                     QStringLiteral("-i"),
                     QStringLiteral("testsrc=size=%1:rate=%2").arg(clip.size).arg(clip.rate)};
    // Each input adds its own -f and -i, and these must stand before the output options that
    // follow.
    if (clip.audio)
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("sine=frequency=440:sample_rate=22050");
    // The test sources have no end of their own, so this output limit is what stops the run. With
    // the default 2 seconds and rate 10 the clip has 20 pictures.
    args << QStringLiteral("-t") << seconds;
    // Given codec arguments replace the defaults for picture and sound together; the two sets are
    // not merged.
    if (!clip.codecArgs.isEmpty()) {
        args << clip.codecArgs;
    } else {
        args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset")
             << QStringLiteral("ultrafast") << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
        if (clip.audio)
            args << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-b:a")
                 << QStringLiteral("32k");
    }
    args << path;
    // Stays -1 when FFmpeg is missing or times out, so that counts as a failure too.
    int code = -1;
    runTool(realFfmpeg(), args, &code);
    return code == 0 && QFileInfo(path).size() > 0;
}

bool makeClip(const QString &path, double seconds, const QStringList &codecArgs)
{
    ClipOptions clip;
    clip.seconds = seconds;
    clip.codecArgs = codecArgs;
    return makeClip(path, clip);
}

// With -y an existing output is overwritten without a question, which nobody could answer as
// standard input is the null device.
static bool ffmpeg(const QStringList &args)
{
    int code = -1;
    runTool(realFfmpeg(),
            QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} + args, &code);
    return code == 0;
}

bool makeClipWithEveryTrack(const QString &path)
{
    // The three helper files have fixed names beside the output, so two calls must not work in the
    // same folder at the same time.
    const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    const QString subtitle = folder + QStringLiteral("every-track.srt");
    const QString chapters = folder + QStringLiteral("every-track.chapters");
    const QString cover = folder + QStringLiteral("every-track.png");
    // The chapter times count in thousandths of a second: 0 to 250 and 250 to 500 fill the half
    // second of the clip exactly.
    if (!writeFile(subtitle, "1\n00:00:00,000 --> 00:00:00,400\nHello\n\n") ||
        !writeFile(chapters, ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=250\ntitle=One\n"
                             "[CHAPTER]\nTIMEBASE=1/1000\nSTART=250\nEND=500\ntitle=Two\n") ||
        !ffmpeg({"-f", "lavfi", "-i", "color=red:size=32x32", "-frames:v", "1", cover}))
        return false;
    // The -map numbers follow the order of the -i arguments: 0 is the picture, 1 and 2 the two
    // tones, 3 the subtitle and 4 the chapters. Inserting an input shifts all that come after it.
    // The cover is attached, not mapped, and Matroska needs the mimetype tag on an attachment.
    const bool made = ffmpeg({"-f",
                              "lavfi",
                              "-i",
                              "testsrc=size=64x48:rate=25:duration=0.5",
                              "-f",
                              "lavfi",
                              "-i",
                              "sine=frequency=440:duration=0.5",
                              "-f",
                              "lavfi",
                              "-i",
                              "sine=frequency=880:duration=0.5",
                              "-i",
                              subtitle,
                              "-i",
                              chapters,
                              "-map",
                              "0:v",
                              "-map",
                              "1:a",
                              "-map",
                              "2:a",
                              "-map",
                              "3:s",
                              "-map_chapters",
                              "4",
                              "-c:v",
                              "libx264",
                              "-preset",
                              "ultrafast",
                              "-pix_fmt",
                              "yuv420p",
                              "-c:a",
                              "aac",
                              "-c:s",
                              "srt",
                              "-attach",
                              cover,
                              "-metadata:s:t",
                              "mimetype=image/png",
                              "-metadata:s:t",
                              "filename=cover.png",
                              path});
    // The contents are now inside the clip, and the helpers would otherwise appear in listings of
    // the folder.
    QFile::remove(subtitle);
    QFile::remove(chapters);
    QFile::remove(cover);
    return made && QFileInfo(path).size() > 0;
}

bool makeTurnedClip(const QString &path)
{
    // Keeps the .mp4 ending because FFmpeg picks the container by it. The first run pads a white
    // 32x32 square to 64x32 with black on the right; the second copies the streams and adds the
    // rotation.
    const QString upright = path + QStringLiteral(".stored.mp4");
    // The encoder records a rotation on a copy only.
    const bool made = ffmpeg({"-f", "lavfi", "-i", "color=white:size=32x32:rate=25,pad=64:32:0:0:black", "-f",
                              "lavfi", "-i", "sine=duration=0.5", "-t", "0.5", "-c:v", "libx264", "-preset",
                              "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", upright}) &&
                      ffmpeg({"-i", upright, "-c", "copy", "-metadata:s:v:0", "rotate=90", path});
    QFile::remove(upright);
    return made && QFileInfo(path).size() > 0;
}

// FFmpeg applies the stored rotation before the filters, so scale works on the upright picture. A
// clip stored as 64x32 and turned by 90 degrees is 32x64, which shrinks to 4x8 evenly, by 8 both
// ways. runTool() is not used because it would decode the raw bytes as UTF-8.
QByteArray shownPicture(const QString &path)
{
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(realFfmpeg(), {"-v", "error", "-i", path, "-frames:v", "1", "-vf", "scale=4:8", "-f", "rawvideo",
                           "-pix_fmt", "gray", "-"});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return {};
    const QByteArray picture = p.readAllStandardOutput();
    // Grey has one byte per pixel, so 4 times 8 gives 32; output of another size is not one whole
    // picture.
    return picture.size() == 32 ? picture : QByteArray();
}

QString ffprobeValue(const QString &path, const QString &entry, const QString &streams)
{
    QStringList args{QStringLiteral("-v"), QStringLiteral("error")};
    if (!streams.isEmpty())
        args << QStringLiteral("-select_streams") << streams;
    args << QStringLiteral("-show_entries") << entry << QStringLiteral("-of")
         << QStringLiteral("default=noprint_wrappers=1:nokey=1") << path;
    int code = -1;
    const QString out = runTool(realFfprobe(), args, &code);
    if (code != 0)
        return {};
    // ffprobe prints one value per line, so "h264" and "aac" on two lines become "h264,aac". A
    // value that itself contains commas, such as a format name, cannot be told apart afterwards.
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(',')).trimmed();
}

double ffprobeDuration(const QString &path)
{
    bool ok = false;
    const double d = ffprobeValue(path, QStringLiteral("format=duration")).toDouble(&ok);
    // Both an empty answer and "N/A" fail the conversion and end up as -1.
    return ok ? d : -1.0;
}

QStringList streamCodecs(const QString &path)
{
    const QString v = ffprobeValue(path, QStringLiteral("stream=codec_name"));
    // Splitting an empty string would give a list with one empty entry, so that case is handled
    // apart.
    return v.isEmpty() ? QStringList() : v.split(QLatin1Char(','));
}

// An existing file is truncated. The result of mkpath() needs no check, because open() fails when
// the folder is not there.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// mkfifo() fails if the pipe already exists, so each gate needs a fresh folder; otherwise it stays
// invalid. The path of FFmpeg is fixed here, so putting the folder on PATH later does not make the
// script call itself.
GatedEncoder::GatedEncoder(const QString &folder) : m_folder(folder)
{
    const QString ffmpeg = realFfmpeg();
    QDir().mkpath(folder);
    const QByteArray gate = QFile::encodeName(folder);
    if (ffmpeg.isEmpty() || ::mkfifo(QFile::encodeName(folder + "/go").constData(), 0600) != 0)
        return;
    // The marker is created before the read, so the test can see that the run is held, and later
    // runs find it and pass straight through. exec replaces the shell, so signals sent to the
    // process reach FFmpeg itself. Both paths stand in single quotes and must not contain one.
    const QByteArray script = "#!/bin/sh\n"
                              "case \"$*\" in *.part-*)\n"
                              "  if [ ! -e '" +
                              gate + "/started' ]; then : > '" + gate + "/started'; read line < '" + gate +
                              "/go'; fi;;\n"
                              "esac\n"
                              "exec '" +
                              QFile::encodeName(ffmpeg) + "' \"$@\"\n";
    m_valid = writeFile(program(), script) &&
              QFile::setPermissions(program(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString GatedEncoder::program() const
{
    return m_folder + QStringLiteral("/ffmpeg");
}

bool GatedEncoder::hasStarted() const
{
    return QFileInfo::exists(m_folder + QStringLiteral("/started"));
}

bool GatedEncoder::release(int ms) const
{
    int fd = -1;
    // The held run opens the pipe right after it said it started; until then no one reads it.
    QTest::qWaitFor(
        [&] {
            // A non-blocking open for writing fails as long as no one has the pipe open for
            // reading, so success means the script is waiting. qWaitFor() keeps the event loop
            // running between attempts.
            fd = ::open(QFile::encodeName(m_folder + "/go").constData(), O_WRONLY | O_NONBLOCK);
            return fd >= 0;
        },
        ms);
    // The newline is what completes the read in the script. Once the held run has gone on, nobody
    // opens the pipe again, so a second release() times out and returns false.
    const bool told = fd >= 0 && ::write(fd, "go\n", 3) == 3;
    if (fd >= 0)
        ::close(fd);
    return told;
}

// An empty result does not tell an empty file from one that could not be opened.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList folderTree(const QString &folder, bool withTimes)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        entries << (withTimes ? QStringLiteral("%1 %2 %3")
                                    .arg(entry.filePath())
                                    .arg(entry.size())
                                    .arg(entry.lastModified().toMSecsSinceEpoch())
                              : entry.filePath());
    }
    // The iterator promises no order, so two listings can be compared only once they are sorted.
    entries.sort();
    return entries;
}

QList<qint64> childProcesses(const QString &name)
{
    return childProcessesOf(QCoreApplication::applicationPid(), name);
}

// "pid (comm) state ppid ...": comm may hold blanks, so the rest is read from the last ")".
static bool readStat(qint64 pid, QString *comm, QByteArray *state, qint64 *parent)
{
    // A process may end at any moment, and its file then cannot be opened; the callers treat that
    // as no such process.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const int open = line.indexOf('(');
    const int close = line.lastIndexOf(')');
    if (open < 0 || close < open)
        return false;
    // The offset of 2 skips the bracket and the blank after it. For "42 (my app) S 7" the brackets
    // are at 3 and 10, so the rest starts at 12 with "S" and "7", and the name is "my app".
    const QList<QByteArray> rest = line.mid(close + 2).split(' ');
    if (rest.size() < 2)
        return false;
    *comm = QString::fromUtf8(line.mid(open + 1, close - open - 1));
    *state = rest.at(0);
    *parent = rest.at(1).toLongLong();
    return true;
}

bool isAlive(qint64 pid)
{
    QString comm;
    QByteArray state;
    qint64 parent = 0;
    return readStat(pid, &comm, &state, &parent) && state != "Z" && state != "X";
}

// Takes one pass over /proc, so a child started or ended meanwhile may be missed.
QList<qint64> childProcessesOf(qint64 parentPid, const QString &name)
{
    QList<qint64> out;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        // Only entries that are numbers are processes; names such as "sys" fail the conversion and
        // are passed over.
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QString comm;
        QByteArray state;
        qint64 parent = 0;
        if (!readStat(pid, &comm, &state, &parent) || state == "Z" || parent != parentPid)
            continue;
        // Linux cuts this name to 15 characters, so a longer one would never match; "fake_encoder"
        // has 12.
        if (name.isEmpty() || comm == name)
            out.append(pid);
    }
    return out;
}

} // namespace TestSupport
