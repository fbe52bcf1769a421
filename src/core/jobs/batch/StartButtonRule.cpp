/*
 * Maps a job's state to what its button does, shows and allows, keeping no state of its own.
 */
#include "core/jobs/batch/StartButtonRule.h"

namespace StartButtonRule
{

Action onClick(State state, int rowCount, bool otherJobRunning)
{
    switch (state) {
    case State::Idle:
        // The row count matters only here: isEnabled() does not look at it, so an idle button with
        // no rows can be clicked but does nothing.
        return rowCount > 0 && !otherJobRunning ? Action::Start : Action::None;
    case State::Running:
        return Action::Stop;
    case State::Stopping:
        break;
    }
    return Action::None;
}

QString caption(State state, const Captions &captions)
{
    switch (state) {
    case State::Idle:
        return captions.start;
    case State::Running:
        return captions.stop;
    case State::Stopping:
        break;
    }
    return captions.stopping;
}

bool isEnabled(State state, bool otherJobRunning)
{
    return state == State::Running || (state == State::Idle && !otherJobRunning);
}

} // namespace StartButtonRule
