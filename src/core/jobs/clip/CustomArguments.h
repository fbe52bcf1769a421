#pragma once

#include <QString>
#include <QStringList>

// The user's own encoder argument text of "高级自定义", split into arguments the way a command
// line reads them, but without any shell: nothing is expanded, run or looked up.
//  - blanks (spaces, tabs, line breaks) separate arguments;
//  - "…" and '…' keep blanks inside one argument and are removed; quoted parts and plain text
//    next to each other make one argument (-metadata title="a b" is one);
//  - inside double quotes \" stands for a quote and \\ for a backslash; every other backslash
//    is an ordinary character, so Windows paths need no doubling;
//  - "" or '' alone is an empty argument.
namespace CustomArguments
{

struct Split {
    QStringList arguments;
    bool ok = true; // false: a quote is not closed
};

Split split(const QString &text);

} // namespace CustomArguments
