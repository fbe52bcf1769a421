#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The rules of the address window, as plain functions over texts. Line breaks inside the
// address box are "\n" (what a plain-text edit gives back); "\r\n" is taken as a line break too.
namespace StreamAddresses
{

// What one tick of the clipboard watch appends to the address box: every accepted playlist
// address found in the clipboard text, each followed by "\n". Empty when nothing was accepted,
// which tells the caller to leave the clipboard alone. Time grows with the length of both texts
// (times a logarithm). On a worker thread, stopRequested may end it early, with an empty result.
QString pickUpBatch(const QString &clipboardText, const QString &boxText,
                    const std::function<bool()> &stopRequested = {});

// Whether the OK button may transfer the box. Case-sensitive, unlike the clipboard watch.
bool canTransfer(const QString &boxText);

// The rows of the conversion list after the transfer, in order. With the filter, the existing
// sources come first and every entry that is empty or occurs inside an entry taken before it is
// dropped; without it, the box lines replace the list as they stand, empty lines included.
// A caller on a worker thread may pass stopRequested; once it says yes the result is empty and
// meant to be thrown away.
QStringList transferRows(const QStringList &listSources, const QString &boxText, bool filterDuplicates,
                         const std::function<bool()> &stopRequested = {});

} // namespace StreamAddresses
