#include "core/jobs/convert/StartButtonRule.h"

#include "core/jobs/convert/ConvertTexts.h"

namespace StartButtonRule
{

Action onClick(State state, int rowCount)
{
    switch (state) {
    case State::Idle:
        return rowCount > 0 ? Action::Start : Action::None;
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

bool isEnabled(State state)
{
    return state != State::Stopping;
}

} // namespace StartButtonRule
