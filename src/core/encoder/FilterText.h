#pragma once

#include <QString>

// Text put into an encoder filter graph. The graph is read twice: once to split it into filters
// (where blanks at the ends, "\", "'", "[", "]", "," and ";" mean something) and once to split a
// filter's options (where "\", "'" and ":" do). A value made by value() comes through both
// readings as exactly the text it was made from, whatever characters it holds.
namespace FilterText
{

// The option value quoted for the option reading, then escaped for the graph reading.
QString value(const QString &text);

} // namespace FilterText
