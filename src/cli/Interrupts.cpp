/*
 * Gives the next stage for a signal; a stage never goes back.
 */
#include "cli/Interrupts.h"

#include <csignal>

namespace Interrupts
{

Stage next(Stage now, int signalNumber)
{
    if (signalNumber == SIGINT && now == Stage::Running)
        return Stage::Stopping;
    return Stage::Ending;
}

} // namespace Interrupts
