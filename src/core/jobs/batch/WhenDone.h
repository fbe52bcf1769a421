#pragma once

#include <QString>

struct BatchOutcome;

// What the program does once a batch is done: nothing, quit, suspend or power off the machine.
// The choice is kept in the settings file as a word that never changes with the language.
namespace WhenDone
{

enum class Action { Nothing, Quit, Suspend, PowerOff };

// The stored word ("nothing", "quit", "suspend", "poweroff"); anything else reads as Nothing.
Action fromStored(const QString &word);
QString stored(Action action);

// The action due after `outcome`: the choice after a batch that ran to its end, nothing after one
// the user stopped (even in its last row: the user is there, and wanted it to end early).
Action after(Action chosen, const BatchOutcome &outcome);

} // namespace WhenDone
