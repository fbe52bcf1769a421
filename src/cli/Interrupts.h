#pragma once

// How korimbo-cli answers the signals that ask it to end. The first Ctrl+C (SIGINT) stops the
// batch gently: no new item starts, the running ones finish. A second one, or SIGTERM or SIGHUP
// at any time, ends it now: running encoders are ended and their partial outputs removed.
namespace Interrupts
{

enum class Stage { Running, Stopping, Ending };

Stage next(Stage now, int signalNumber);

} // namespace Interrupts
