#pragma once

#include "core/encoder/EncoderRunner.h"
#include "core/jobs/batch/OutputCheck.h"
#include "core/jobs/merge/PartBuilder.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

// Makes one new video from its First and Second part in the second work folder (emptied before
// and removed after by the job): either joined straight into the target container, or crossed
// over by a one-second transition. Every run must succeed; the first failure ends the attempt.
// One instance serves a whole batch: what it learns about a part (its length, its frame rate)
// is kept, since the parts stay in place for the batch. Lives on the job's thread.
class NewVideoFinish
{
public:
    using Progress = std::function<void(int bar, const QString &label)>;

    struct Input {
        MergePart first;
        MergePart second;
        QString name;      // base name of the last source of the Second part (names a transition's files)
        QString output;    // the file to write (a temporary name in the save folder)
        QString extension; // the target's, "mp4" … "wmv"
        bool transition = false;
        int transitionEntry = 1; // 1..31
    };

    NewVideoFinish(const EncoderRunner &runner, const QStringList &options, const QString &workFolder2,
                   Progress progress);

    // True when every run succeeded and the new video holds a picture, a sound and the length of
    // its parts (OutputCheck); else reason() says why.
    bool make(const Input &in);
    QString reason() const { return m_reason; }
    // The encoder's line the reason was read from; may be empty.
    QString detail() const { return m_detail; }
    // Whether the last make() crossed the parts over by the transition it was given; a part too
    // short for one is joined plainly instead.
    bool crossedOver() const { return m_crossed; }

private:
    struct PartFacts {
        double seconds = -1;
        QString frameRate;
    };

    bool joinIntoTarget(const Input &in);
    bool crossOver(const Input &in, const PartFacts &first);
    // F: the video copied into the output, as writeWithProgress.
    bool copyWithProgress(const QString &video, const QString &length, const QString &output, double seconds);
    // Runs `command`, which writes the new video `output`, with the item progress shown against
    // `length` (HH:MM:SS…); `seconds` the new video's expected length.
    bool writeWithProgress(const EncoderCommand &command, const QString &length, const QString &output,
                           double seconds);
    // Runs a command that writes `output`; true when it succeeded and wrote something of `expected`
    // as far as its report tells. The run's last position (the length written) goes to `length`
    // when given.
    bool runWrites(const EncoderCommand &command, const QString &output,
                   const OutputCheck::Expected &expected, QString *length = nullptr);
    // Judges the run that wrote the new video, its file probed where the report cannot tell.
    bool judgeNewVideo(const RunResult &run, const EncoderCommand &command, const QString &output,
                       double seconds);
    PartFacts factsOf(const QString &part);

    const EncoderRunner &m_runner;
    QStringList m_options;
    QString m_folder;
    Progress m_progress;
    QHash<QString, PartFacts> m_facts; // by part path
    QString m_reason;
    QString m_detail;
    bool m_crossed = false;
};
