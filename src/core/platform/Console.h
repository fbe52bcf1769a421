#pragma once

// The console of a command-line program: whether standard error is a terminal that follows
// cursor movements, how wide it is, and what a closed output pipe does.
namespace Console
{

// A terminal that understands cursor movement (on Windows once virtual-terminal processing
// could be switched on for it).
bool standardErrorIsTerminal();

// Columns of the terminal on standard error; 80 when that cannot be told.
int standardErrorColumns();

// A reader that closed its end of standard output ("| head -1") makes writes fail instead of
// ending the program at once, so the program can still end its encoders and clean up.
void ignoreBrokenPipe();

// Whether the reader of standard output or of standard error went away: a pipe or a socket whose
// other end was closed ("| head -1" after its line). A terminal or a file never reads as gone.
// Tells it without writing anything.
bool outputReaderGone();

} // namespace Console
