#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Fixtures shared by the tests.
namespace TestSupport
{

// Path of the real FFmpeg ("ffmpeg" on PATH); empty when none is installed.
QString realFfmpeg();
// Path of the real ffprobe; empty when none is installed.
QString realFfprobe();
// Path of the scripted stand-in encoder built with the tests (see fake_encoder.cpp).
QString fakeEncoder();

// What a generated clip looks like. The container follows the extension of the path.
struct ClipOptions {
    double seconds = 2.0;
    QString size = QStringLiteral("160x120");
    int rate = 10;
    bool audio = true;
    // Codec arguments; empty means tiny H.264 video + AAC audio.
    QStringList codecArgs;
};

// Generates a clip with the real FFmpeg from lavfi test sources; true when the file was written.
bool makeClip(const QString &path, const ClipOptions &clip);
bool makeClip(const QString &path, double seconds, const QStringList &codecArgs = {});

// A Matroska clip of half a second that holds every kind of track a conversion keeps: an H.264
// picture (64x48), two AAC sound tracks (440 and 880 Hz), an SRT subtitle, two chapters and a PNG
// cover (an attached file, as Matroska keeps covers). Its folder must exist.
bool makeClipWithEveryTrack(const QString &path);
// An MP4 of half a second (H.264 and AAC), its picture stored 64x32 (white left, black right) and
// shown turned by 90 degrees, as a phone records it standing.
bool makeTurnedClip(const QString &path);
// The first picture of a file as a player shows it (turned by its rotation), scaled to 4x8 and
// in grey: 32 bytes, row by row; empty when it cannot be read.
QByteArray shownPicture(const QString &path);

// One value reported by ffprobe, e.g. entry "format=format_name", "format=duration" or
// "stream=codec_name" (several streams: values joined by ","). `streams` narrows the streams
// ("v:0", "a"). Empty when ffprobe fails.
QString ffprobeValue(const QString &path, const QString &entry, const QString &streams = {});
// Container duration in seconds; -1 when unknown.
double ffprobeDuration(const QString &path);
// Codec names of all streams in file order, e.g. {"h264", "aac"}.
QStringList streamCodecs(const QString &path);

// The console text a run gives its readers (RunResult::console) when the encoder printed `bytes`
// and the runner received them in reads of at most `readSize` bytes, a read also ending at every
// byte 0x01 (which is dropped).
QString consoleOf(const QByteArray &bytes, int readSize = 1023);

// The console of the merge's normalising run (a source made into a TS piece) as FFmpeg 5.1 prints
// it, input "/v/a.mp4" and output "/w/1.ts" described, line ends as CR LF.
QString mergePieceConsole();

// The real FFmpeg behind a gate, made in `folder` (program(): `folder`/ffmpeg): its first run that
// writes a temporary output ("….part-…") says so (hasStarted) and waits until release(), then
// runs as FFmpeg does; every other run goes straight through. A latch for the tests that must act
// while a row runs, without a sleep.
class GatedEncoder
{
public:
    explicit GatedEncoder(const QString &folder);
    bool isValid() const { return m_valid; }
    QString program() const;
    bool hasStarted() const;
    // Lets the held run go on; false when it does not take the word within `ms`.
    bool release(int ms = 30000) const;

private:
    QString m_folder;
    bool m_valid = false;
};

// Writes `bytes` to a new file (its folder created as needed); true when all was written.
bool writeFile(const QString &path, const QByteArray &bytes = "x");
// The whole file; empty when it cannot be read.
QByteArray readFile(const QString &path);

// Every entry under a folder, all levels and hidden ones too, sorted; with `withTimes` each also
// with its size and time of change, so two listings differ when anything was written there, even
// a file made and removed again.
QStringList folderTree(const QString &folder, bool withTimes);

// Pids of the live (non-zombie) direct children of this test process whose program name is
// `name` ("ffmpeg", "fake_encoder"); every child when `name` is empty. Linux /proc only.
QList<qint64> childProcesses(const QString &name = {});
// The same for the children of another process.
QList<qint64> childProcessesOf(qint64 parent, const QString &name = {});
// The process exists and has not ended (a zombie counts as ended). Linux /proc only.
bool isAlive(qint64 pid);

} // namespace TestSupport
