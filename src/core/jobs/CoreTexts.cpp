#include "core/jobs/CoreTexts.h"

#include "core/encoder/EncoderTexts.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/jobs/clip/ClipJobTexts.h"
#include "core/jobs/convert/ConvertTexts.h"
#include "core/jobs/merge/MergeTexts.h"
#include "core/jobs/plan/PlanTexts.h"
#include "core/jobs/watch/WatchJobTexts.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>

#include <algorithm>

namespace CoreTexts
{

namespace
{

// The catalogue context the core marks its values with.
constexpr const char *CoreContext = "KorimboCore";

// The core's values a front end shows: items' statuses and reasons, plans' errors and records.
QStringList shownCoreTexts()
{
    using namespace JobTexts;
    using namespace PlanTexts;
    return {EncoderTexts::statusDone(),
            EncoderTexts::statusIoError(),
            EncoderTexts::statusNoFile(),
            ConvertTexts::StatusConverting,
            ConvertTexts::StatusFailed,
            ConvertTexts::StatusSkipped,
            ConvertTexts::StatusDoneReencoded,
            MergeTexts::StatusDone,
            MergeTexts::StatusFailed,
            ClipJobTexts::StatusClipping,
            ClipJobTexts::StatusFailed,
            ClipJobTexts::StatusNotVideo,
            ClipJobTexts::StatusTooShort,
            ClipJobTexts::StatusBadImage,
            ClipJobTexts::StatusNoLength,
            ClipJobTexts::StatusDoneWith,
            ClipJobTexts::NoteCropSkipped,
            ClipJobTexts::NoteDelogoSkipped,
            ReasonWriteFailed,
            ReasonPrivateData,
            ReasonEmpty,
            ReasonNoVideo,
            ReasonNoAudio,
            ReasonLength,
            ReasonTracks,
            ReasonNoChapters,
            ReasonRotation,
            ReasonClockWrapped,
            ReasonUnreadable,
            ReasonOverran,
            ReasonNotStarted,
            ReasonCrashed,
            ReasonExit,
            ReasonIdle,
            ReasonRename,
            ReasonNameTaken,
            ReasonUndecodableName,
            ReasonExistingNotVideo,
            ReasonExistingNotSound,
            ReasonNoSpace,
            ReasonTooLarge,
            ReasonUnwritable,
            ReasonWriteError,
            ReasonSourceMissing,
            ReasonSourceUnreadable,
            ReasonDamaged,
            ReasonAddressSilent,
            ReasonAddressRefused,
            ReasonSegmentMissing,
            ReasonNoSound,
            ReasonNoPicture,
            ReasonContainerRefused,
            ReasonReencoded,
            ReasonTurnedUpright,
            BadRoot,
            PlanUnreadable,
            PlanBroken,
            PlanNotOurs,
            PlanVersion,
            PlanUnwritable,
            StateUnusable,
            NoSuchItem,
            ItemRefused,
            RefusedJob,
            RefusedPath,
            RefusedOutput,
            RefusedEncoderOptions,
            RefusedOption,
            RefusedDeletable,
            StatusSkippedDone,
            StatusHeld,
            StatusNotRun,
            StatusUnrecorded,
            RootMissing,
            SourceUnreachable,
            OutputUnreachable,
            StateUnwritable,
            RecordUnwritable,
            ClaimLost,
            FailedBefore,
            TooManyAttempts,
            Interrupted,
            AttemptsLost,
            WorkerGivingUp,
            StatusCounts,
            StatusFailedLine,
            StatusRunningLine,
            StatusStaleLine,
            WatchJobTexts::ReasonSourceChanged,
            WatchJobTexts::SourceMoved,
            WatchJobTexts::SourceDeleted,
            WatchJobTexts::SourceNotMoved};
}

const QRegularExpression &placeholder()
{
    static const QRegularExpression marker(QStringLiteral("%(\\d)"));
    return marker;
}

// A core text with placeholders, as a pattern that matches the text filled in.
struct Pattern {
    QString source;
    QRegularExpression match;
    QVector<int> numbers; // of the placeholders, in the order they stand
    int literal = 0;      // characters of its own, besides the placeholders
    QVector<int> texts;   // the placeholders that hold a core text of their own (a reason)
};

// Where a core text holds another one: the reason of an item tried too often or failed before, what
// is wrong with an edited plan (a clip row's status and its notes: below). Every other value (a path, a number, an
// encoder's line) is shown as written, even where it reads like a core text.
QHash<QString, QVector<int>> nestedTexts()
{
    return {{PlanTexts::TooManyAttempts, {2}},
            {PlanTexts::FailedBefore, {1}},
            {PlanTexts::ItemRefused, {3}}};
}

struct Table {
    QHash<QString, QString> fixed; // texts without placeholders, by their Chinese
    QVector<Pattern> patterns;
};

const Table &table()
{
    static const Table all = [] {
        Table t;
        for (const QString &source : shownCoreTexts()) {
            if (!placeholder().match(source).hasMatch()) {
                t.fixed.insert(source, source);
                continue;
            }
            Pattern p;
            p.source = source;
            QString expression = QStringLiteral("^");
            qsizetype at = 0;
            for (const QRegularExpressionMatch &m : placeholder().globalMatch(source)) {
                expression += QRegularExpression::escape(source.mid(at, m.capturedStart() - at));
                expression += QStringLiteral("(.*)");
                p.numbers << m.captured(1).toInt();
                at = m.capturedEnd();
            }
            expression += QRegularExpression::escape(source.mid(at)) + QLatin1Char('$');
            p.match.setPattern(expression);
            p.match.setPatternOptions(QRegularExpression::DotMatchesEverythingOption);
            p.literal = int(source.size() - 2 * p.numbers.size());
            p.texts = nestedTexts().value(source);
            t.patterns << p;
        }
        // The most telling first: "%1（%2）" would otherwise take every text that ends in brackets.
        std::stable_sort(t.patterns.begin(), t.patterns.end(),
                         [](const Pattern &a, const Pattern &b) { return a.literal > b.literal; });
        return t;
    }();
    return all;
}

// count: how many of what the text counts, for the form its language takes; -1 for none.
QString translated(const QString &source, int count)
{
    return QCoreApplication::translate(CoreContext, source.toUtf8().constData(), nullptr, count);
}

// The translation of `source` with each placeholder given its value, in one pass, so that a
// value holding "%1" stays as it is.
QString filled(const QString &source, const QHash<int, QString> &values, int count)
{
    const QString text = translated(source, count);
    QString result;
    qsizetype at = 0;
    for (const QRegularExpressionMatch &m : placeholder().globalMatch(text)) {
        result += text.mid(at, m.capturedStart() - at);
        result += values.value(m.captured(1).toInt(), m.captured(0));
        at = m.capturedEnd();
    }
    return result + text.mid(at);
}

QString lookedUp(const QString &text, int count)
{
    const Table &t = table();
    if (t.fixed.contains(text))
        return translated(text, count);
    for (const Pattern &p : t.patterns) {
        const QRegularExpressionMatch m = p.match.match(text);
        if (!m.hasMatch())
            continue;
        QHash<int, QString> values;
        for (int k = 0; k < p.numbers.size(); ++k) {
            const QString value = m.captured(k + 1);
            values.insert(p.numbers.at(k), p.texts.contains(p.numbers.at(k)) ? lookedUp(value, -1) : value);
        }
        // A finished clip row's status holds core texts of its own: its verdict and its notes.
        if (p.source == ClipJobTexts::StatusDoneWith) {
            QStringList notes = values.value(2).split(ClipJobTexts::NoteSeparator);
            for (QString &note : notes)
                note = lookedUp(note, -1);
            values.insert(1, lookedUp(values.value(1), -1));
            values.insert(2, notes.join(translated(ClipJobTexts::NoteSeparator, -1)));
        }
        return filled(p.source, values, count);
    }
    return text;
}

} // namespace

QString shown(const QString &text)
{
    return shown(text, -1);
}

QString shown(const QString &text, int count)
{
    return text.isEmpty() ? text : lookedUp(text, count);
}

} // namespace CoreTexts
