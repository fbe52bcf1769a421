#pragma once

#include <QString>

// The conversion's start button: one button that starts a batch, asks a running one to stop,
// and shows which of the two a click will do.
namespace StartButtonRule
{

enum class State { Idle, Running, Stopping };
enum class Action { None, Start, Stop };

Action onClick(State state, int rowCount);
QString caption(State state);
bool isEnabled(State state);

} // namespace StartButtonRule
