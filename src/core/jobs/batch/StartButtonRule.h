#pragma once

#include "core/text/UiText.h"

#include <QString>

// A job's start button: one button that starts a batch, asks a running one to stop, and shows
// which of the two a click will do. Only one batch job runs at a time: while another job runs,
// an idle job cannot start.
namespace StartButtonRule
{

enum class State { Idle, Running, Stopping };
enum class Action { None, Start, Stop };

// The button's caption in each state, from the job's texts.
struct Captions {
    UiText start;
    UiText stop;
    UiText stopping;
};

Action onClick(State state, int rowCount, bool otherJobRunning = false);
QString caption(State state, const Captions &captions);
bool isEnabled(State state, bool otherJobRunning = false);

} // namespace StartButtonRule
