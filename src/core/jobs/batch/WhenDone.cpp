/*
 * Maps the action chosen for the end of a batch to and from its stored word, and cancels it when
 * rows were not run or a stop was requested.
 */
#include "core/jobs/batch/WhenDone.h"

#include "core/jobs/batch/BatchOutcome.h"

#include <array>
#include <utility>

namespace WhenDone
{

namespace
{

// Read in both directions: an Action without a row here would be stored as "nothing".
constexpr std::array<std::pair<Action, const char *>, 4> Words{{{Action::Nothing, "nothing"},
                                                               {Action::Quit, "quit"},
                                                               {Action::Suspend, "suspend"},
                                                               {Action::PowerOff, "poweroff"}}};

} // namespace

Action fromStored(const QString &word)
{
    // The match is exact, so "Quit" or an empty word gives Nothing.
    for (const auto &[action, text] : Words) {
        if (word == QLatin1String(text))
            return action;
    }
    return Action::Nothing;
}

QString stored(Action action)
{
    for (const auto &[a, text] : Words) {
        if (a == action)
            return QLatin1String(text);
    }
    return QStringLiteral("nothing");
}

Action after(Action chosen, const BatchOutcome &outcome)
{
    return outcome.notRun > 0 || outcome.stopRequested ? Action::Nothing : chosen;
}

} // namespace WhenDone
