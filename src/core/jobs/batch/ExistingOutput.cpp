#include "core/jobs/batch/ExistingOutput.h"

#include "core/encoder/MediaFacts.h"
#include "core/jobs/batch/JobTexts.h"

#include <QFileInfo>

namespace ExistingFile
{

FileIdentity replaceable(ExistingOutput rule, const QString &output)
{
    if (rule != ExistingOutput::Replace || output.isEmpty())
        return {};
    return FileIdentity::of(output);
}

bool isValid(const MediaFacts &facts, Kind kind)
{
    const bool content = kind == Kind::Sound ? facts.hasAudio : facts.hasVideo;
    return content && facts.seconds > 0;
}

std::optional<RowOutcome> skipOutcome(ExistingOutput rule, const QString &output, Kind kind,
                                      const EncoderRunner &runner, const QString &failedStatus)
{
    const QFileInfo standing(output);
    // A dangling link holds the name as much as a file does.
    if (rule != ExistingOutput::Skip || output.isEmpty() || (!standing.exists() && !standing.isSymLink()))
        return std::nullopt;
    RowOutcome outcome;
    outcome.output = output;
    // The probe reads what it finds: a folder or a dangling link there is no valid file either.
    if (standing.isFile() && isValid(MediaFacts::probe(runner, {}, output), kind)) {
        outcome.success = true;
        outcome.skipped = true;
        outcome.status = JobTexts::StatusSkipped;
        return outcome;
    }
    outcome.status = failedStatus;
    outcome.reason =
        kind == Kind::Sound ? JobTexts::ReasonExistingNotSound : JobTexts::ReasonExistingNotVideo;
    return outcome;
}

} // namespace ExistingFile
