/*
 * Turns a run's result, a failed output check, a source's probe or an unusable folder into a short
 * reason and, where there is one, the console line behind it. For runs, Reading splits the console
 * into masked lines for matching and raw ones for quoting, and works out which file each line is
 * about. Small rules then search those lines, an empty text meaning that a rule does not apply.
 * ofRun settles what the run's flags tell first and then takes the first rule that answers;
 * ofCheck shares the rule for failed writes.
 */
#include "core/jobs/batch/FailureReason.h"

#include "core/encoder/ConsoleReport.h"
#include "core/encoder/ContainerRefusal.h"
#include "core/encoder/RunReport.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/jobs/batch/OutputCheck.h"
#include "core/platform/PathUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <functional>

namespace FailureReason
{

namespace
{

// Unknown stays on a line that neither its context nor its wording ties to a file; rules that need
// a certain side pass over it.
enum class About { Unknown, Input, Output };

// One line of FFmpeg's own (not a description, a header or a status line), masked for matching.
struct Line {
    int index = 0;     // in the console's lines
    QString body;      // without its context prefix
    About about = About::Unknown;
    int input = -1;    // the input it is about (About::Input)
};

// The position in the list is the number FFmpeg gives the input, so it can be compared with the k
// of "[in#k". A trailing "-i" without a value is ignored.
QStringList inputsOf(const EncoderCommand &command)
{
    const QStringList args = command.arguments();
    QStringList inputs;
    for (int i = 0; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("-i"))
            inputs << args.at(i + 1);
    }
    return inputs;
}

// The folder of the run's output (its last argument), as the user knows it.
QString outputFolderOf(const EncoderCommand &command)
{
    const QStringList args = command.arguments();
    return args.isEmpty() ? QString() : PathUtils::folderOf(args.last());
}

QString shownFolder(const QString &folder)
{
    return folder.isEmpty() ? folder : QDir::toNativeSeparators(QDir::cleanPath(folder));
}

bool containsAny(const QString &text, const QStringList &parts)
{
    for (const QString &part : parts) {
        if (text.contains(part))
            return true;
    }
    return false;
}

// The run's console as lines to match (names masked) and lines to quote (as FFmpeg wrote them).
class Reading
{
public:
    // Sorts the console's lines by what they are about. With two inputs, a line starting with a
    // masked name after one "Input #" header concerns input 1; after both headers it concerns the
    // output. Both line lists are built from the same console, so an index into one can serve for
    // the other.
    explicit Reading(const RunResult &run)
        : m_run(run), m_inputs(inputsOf(run.command)),
          m_masked(ConsoleReport::lines(run.console, run.command.files())),
          m_raw(ConsoleReport::lines(run.console))
    {
        static const QRegularExpression inContext(QStringLiteral("^\\[in#(\\d+)"));
        const QString maskedName = ConsoleReport::nameMask() + QLatin1Char(':');
        int described = 0; // inputs whose description came so far
        for (int i = 0; i < m_masked.size(); ++i) {
            const QString &text = m_masked.at(i);
            if (text.startsWith(QLatin1String("Input #"))) {
                ++described;
                continue;
            }
            // Indented lines belong to a description, and they and the output header carry
            // metadata that could read like a message.
            if (text.startsWith(QLatin1Char(' ')) || text.startsWith(QLatin1String("Output #")))
                continue;
            Line line;
            line.index = i;
            line.body = ConsoleReport::withoutContext(text).trimmed();
            if (line.body.isEmpty())
                continue;
            // Matched on the whole line, since the body has already lost its context prefix. A
            // number given there wins over the count of descriptions.
            const QRegularExpressionMatch in = inContext.match(text);
            if (in.hasMatch()) {
                line.about = About::Input;
                line.input = in.captured(1).toInt();
            } else if (text.startsWith(QLatin1String("[out#")) ||
                       line.body.startsWith(QLatin1String("Error opening output"))) {
                line.about = About::Output;
            } else if (line.body.startsWith(QLatin1String("Error opening input")) ||
                       (line.body.startsWith(maskedName) && described < m_inputs.size())) {
                line.about = About::Input;
                line.input = described;
            } else if (line.body.startsWith(maskedName)) {
                line.about = About::Output;
            }
            m_lines << line;
        }
    }

    const QVector<Line> &lines() const { return m_lines; }
    // value() gives an empty string for an index outside the list, such as -1.
    QString input(int k) const { return m_inputs.value(k); }

    // The line as FFmpeg wrote it, without its context: a name in it stays the name. Masked
    // where a name broke the lines apart differently.
    QString quoted(const Line &line) const
    {
        // Equal line counts are the sign that line.index points at the same line in both lists.
        const QStringList &from = m_raw.size() == m_masked.size() ? m_raw : m_masked;
        return ConsoleReport::withoutContext(from.at(line.index)).trimmed();
    }

    // The first line that `test` takes, as a reason with `text`; empty when none does.
    Reason first(const std::function<bool(const Line &)> &test, const QString &text) const
    {
        for (const Line &line : m_lines) {
            if (test(line))
                return {text, quoted(line)};
        }
        return {};
    }

    // FFmpeg's last line of its own, as the detail of a reason that is not read from one.
    QString lastLine() const
    {
        static const QStringList noise{QStringLiteral("frame="), QStringLiteral("size="),
                                       QStringLiteral("Press [q]"), QStringLiteral("Stream mapping:"),
                                       QStringLiteral("Conversion failed!"), QStringLiteral("video:")};
        // Walks backwards past progress, summary and closing lines, which would say nothing about
        // the cause; empty when nothing else was printed.
        for (int k = int(m_lines.size()) - 1; k >= 0; --k) {
            const Line &line = m_lines.at(k);
            bool quiet = false;
            for (const QString &start : noise)
                quiet = quiet || line.body.startsWith(start);
            if (!quiet)
                return quoted(line);
        }
        return {};
    }

    const RunResult &run() const { return m_run; }

private:
    // Held by reference: the RunResult must outlive the Reading.
    const RunResult &m_run;
    const QStringList m_inputs;
    const QStringList m_masked;
    const QStringList m_raw;
    QVector<Line> m_lines;
};

// A failed write: the disk is full, the file too large, or the folder refuses it.
Reason ofWrite(const Reading &reading)
{
    const QString folder = shownFolder(outputFolderOf(reading.run().command));
    // A full disk or quota is looked for in lines about any file, and before the other causes, so
    // it wins when several are reported.
    Reason r = reading.first(
        [](const Line &l) {
            return containsAny(l.body, {QStringLiteral("No space left on device"), QStringLiteral("Disk quota exceeded")});
        },
        JobTexts::ReasonNoSpace.arg(folder));
    if (r.text.isEmpty())
        r = reading.first([](const Line &l) { return l.body.contains(QLatin1String("File too large")); },
                          JobTexts::ReasonTooLarge.arg(folder));
    if (r.text.isEmpty())
        r = reading.first(
            [](const Line &l) {
                // The same words about an input mean a source problem, so they count here only on
                // lines about the output.
                return l.about == About::Output &&
                       containsAny(l.body, {QStringLiteral("Permission denied"), QStringLiteral("Read-only file system"),
                                            QStringLiteral("No such file or directory"),
                                            QStringLiteral("Operation not permitted")});
            },
            JobTexts::ReasonUnwritable.arg(folder));
    return r;
}

// A source that could not be opened: missing, unreadable, damaged, not a video; an address that
// did not answer or answered with an error.
Reason ofInput(const Reading &reading)
{
    // The first line about an input decides: every path below returns, and later lines are not
    // weighed.
    for (const Line &line : reading.lines()) {
        if (line.about != About::Input)
            continue;
        const QString quoted = reading.quoted(line);
        // For an address, wording that shows no connection means it is silent; anything else, an
        // HTTP error for instance, counts as refused.
        if (PathUtils::hasScheme(reading.input(line.input))) {
            const bool silent = containsAny(
                line.body, {QStringLiteral("Connection refused"), QStringLiteral("timed out"),
                            QStringLiteral("Failed to resolve"), QStringLiteral("Name or service not known"),
                            QStringLiteral("Network is unreachable"), QStringLiteral("No route to host"),
                            QStringLiteral("Host is unreachable"), QStringLiteral("Connection reset")});
            return {silent ? JobTexts::ReasonAddressSilent : JobTexts::ReasonAddressRefused, quoted};
        }
        if (line.body.contains(QLatin1String("No such file or directory")))
            return {JobTexts::ReasonSourceMissing, quoted};
        if (containsAny(line.body, {QStringLiteral("Permission denied"), QStringLiteral("Operation not permitted")}))
            return {JobTexts::ReasonSourceUnreadable, quoted};
        // A local file that was neither missing nor forbidden is taken as damaged, whatever the
        // line says.
        return {JobTexts::ReasonDamaged, quoted};
    }
    return {};
}

// A source without the kind of stream the command asked for.
Reason ofMissingStream(const Reading &reading)
{
    static const QRegularExpression noMatch(
        QStringLiteral("^Stream (?:map|specifier) '([^']*)'.* matches no streams"));
    // "V" is a picture that is not a cover.
    static const QRegularExpression kind(QStringLiteral("(?:^|:)([vVa])(?::|$)"));
    for (const Line &line : reading.lines()) {
        const QRegularExpressionMatch m = noMatch.match(line.body);
        if (!m.hasMatch())
            continue;
        // Reads the stream kind from the specifier: "0:a:0" gives "a" and "0:V" gives "V". "0:1"
        // names no kind, and the search goes on with the next line.
        const QString k = kind.match(m.captured(1)).captured(1);
        if (k.compare(QLatin1String("v"), Qt::CaseInsensitive) == 0)
            return {JobTexts::ReasonNoPicture, reading.quoted(line)};
        if (k == QLatin1String("a"))
            return {JobTexts::ReasonNoSound, reading.quoted(line)};
    }
    const RunResult &run = reading.run();
    // Without a line about an unmatched stream, the source's description tells what it lacks, but
    // a reason is given only if FFmpeg also said that the output has no stream.
    const RunReport source = RunReport::read(run.console, run.command.files());
    const QStringList args = run.command.arguments();
    const bool soundOnly = !args.isEmpty() && args.last().endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive);
    const auto empty = [](const Line &l) { return l.body.contains(QLatin1String("does not contain any stream")); };
    if (!source.reads(QStringLiteral("audio")) && soundOnly)
        return reading.first(empty, JobTexts::ReasonNoSound);
    // With no input stream described, the absence of a picture proves nothing, so no reason is
    // told.
    if (!source.reads(QStringLiteral("video")) && !source.inputStreams.isEmpty())
        return reading.first(empty, JobTexts::ReasonNoPicture);
    return {};
}

} // namespace

Reason ofRun(const RunResult &run)
{
    // Without a process there is no console to read, so the detail comes from the run's output
    // text.
    if (!run.started) {
        const QString said = run.output.trimmed();
        return {JobTexts::ReasonNotStarted, said};
    }
    const Reading reading(run);
    const auto stopped = [](const Line &l) { return l.body.contains(QLatin1String("received signal")); };
    // A line about a signal is the better detail when there is one; the reason is the same either
    // way.
    if (run.crashed) {
        Reason r = reading.first(stopped, JobTexts::ReasonCrashed);
        return r.text.isEmpty() ? Reason{JobTexts::ReasonCrashed, reading.lastLine()} : r;
    }
    // Stopped for running past its length, the run has no telling console line, so the detail
    // stays empty. The expected length is shown with one decimal, 90 as "90.0".
    if (run.overran)
        return {JobTexts::ReasonOverran.arg(QString::number(run.expectedSeconds, 'f', 1)), {}};
    // Only the first input is looked at to choose between a silent address and a stall.
    if (run.idleTimedOut) {
        const bool address = PathUtils::hasScheme(inputsOf(run.command).value(0));
        return {address ? JobTexts::ReasonAddressSilent : JobTexts::ReasonIdle, reading.lastLine()};
    }
    // The order is the priority: a rule runs only when those before it gave an empty text. Write
    // errors come before input errors, so a full disk is named even if an input line is there too.
    for (const std::function<Reason()> &rule : std::initializer_list<std::function<Reason()>>{
             [&] { return reading.first(stopped, JobTexts::ReasonCrashed); },
             [&] { return ofWrite(reading); },
             [&] { return ofInput(reading); },
             [&] {
                 return reading.first(
                     [](const Line &l) { return l.body.startsWith(QLatin1String("Failed to open segment")); },
                     JobTexts::ReasonSegmentMissing);
             },
             [&] { return ofMissingStream(reading); },
             [&] {
                 return reading.first([](const Line &l) { return ContainerRefusal::refusedCodec(l.body); },
                                      JobTexts::ReasonContainerRefused);
             },
         }) {
        const Reason r = rule();
        if (!r.text.isEmpty())
            return r;
    }
    // Lost input the console said in words of its own.
    if (run.sawInputLoss)
        return {JobTexts::ReasonSegmentMissing, reading.lastLine()};
    // Nothing recognised: the exit code is the reason, with the last telling line as detail.
    return {JobTexts::ReasonExit.arg(run.exitCode), reading.lastLine()};
}

Reason ofCheck(const OutputCheck::Finding &found, const RunResult &run)
{
    const Reading reading(run);
    const RunReport report = RunReport::read(run.console, run.command.files());
    // Write failures come first because they can be what made the output fail its check. If
    // ofWrite does not know the wording, the first failure is quoted under a general reason.
    if (!report.writeFailures.isEmpty()) {
        const Reason r = ofWrite(reading);
        return r.text.isEmpty() ? Reason{JobTexts::ReasonWriteError, report.writeFailures.first()} : r;
    }
    if (found.privateData)
        return {JobTexts::ReasonContainerRefused, report.privateData.value(0)};
    // The blame moves to the source only when its streams were described and none is a picture;
    // otherwise the check's own reason stands.
    if (found.reason == JobTexts::ReasonNoVideo && !report.inputStreams.isEmpty() &&
        !report.reads(QStringLiteral("video")))
        return {JobTexts::ReasonNoPicture, {}};
    if (found.reason == JobTexts::ReasonNoAudio && !report.inputStreams.isEmpty() &&
        !report.reads(QStringLiteral("audio")))
        return {JobTexts::ReasonNoSound, {}};
    return {found.reason, {}};
}

Reason ofSource(const MediaFacts &facts)
{
    if (facts.streams.isEmpty())
        return {JobTexts::ReasonDamaged, {}};
    // An empty text means that the probe gives no ground to refuse the source.
    return {facts.hasVideo ? QString() : JobTexts::ReasonNoPicture, {}};
}

Reason ofFolder(const QString &folder)
{
    // The nearest folder that exists tells which disk the folder is (or would be) on.
    QString existing = QDir::cleanPath(QDir(folder).absolutePath());
    // Climbs until a folder exists or the path is its own parent, the root. For "/mnt/out/new/day"
    // with only "/mnt/out" there, the storage asked about is that of "/mnt/out".
    while (!QFileInfo(existing).isDir() && existing != QFileInfo(existing).path())
        existing = QFileInfo(existing).path();
    const QStorageInfo storage(existing);
    // Storage that cannot be queried is not called full, so the folder is then reported as
    // unwritable.
    const bool full = storage.isValid() && storage.isReady() && storage.bytesAvailable() <= 0;
    return {(full ? JobTexts::ReasonNoSpace : JobTexts::ReasonUnwritable).arg(shownFolder(folder)), {}};
}

} // namespace FailureReason
