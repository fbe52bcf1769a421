#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The 31 one-second transitions of the merge: the encoder's filter name of each and the label
// the transition box shows for it, entry k of one list belonging to entry k of the other.
namespace Transitions
{

constexpr int Count = 31;

// In table order, 31 entries each.
const QStringList &filterNames();
const QStringList &labels();
// The labels as the window shows them, in the language the program runs in.
QStringList shownLabels();

// The table entry (1..31) a new video uses for transition box index `boxIndex`: the entry of
// that index, or for "随机特效" (0) and for an index that names no entry, `draw()`, which must
// return a number from 1 to 31.
int entryFor(int boxIndex, const std::function<int()> &draw);

// A uniform draw from 1 to 31.
int randomEntry();

} // namespace Transitions
