/*
 * Answers what the button does, says and allows from the state passed in with each call, keeping
 * nothing between calls; Stopping gives no action, a disabled button and its own caption.
 */
#include "core/jobs/convert/StartButtonRule.h"

#include "core/jobs/convert/ConvertTexts.h"

namespace StartButtonRule
{

Action onClick(State state, int rowCount, bool otherJobRunning)
{
    switch (state) {
    case State::Idle:
        return rowCount > 0 && !otherJobRunning ? Action::Start : Action::None;
    case State::Running:
        return Action::Stop;
    case State::Stopping:
        break;
    }
    return Action::None;
}

QString caption(State state)
{
    switch (state) {
    case State::Idle:
        return ConvertTexts::StartCaption;
    case State::Running:
        return ConvertTexts::StopCaption;
    case State::Stopping:
        break;
    }
    return ConvertTexts::StoppingCaption;
}

bool isEnabled(State state, bool otherJobRunning)
{
    // Row count plays no part here: an idle button over an empty list stays enabled, and its click
    // gives Action::None.
    return state == State::Running || (state == State::Idle && !otherJobRunning);
}

} // namespace StartButtonRule
