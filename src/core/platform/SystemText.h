#pragma once

#include <QByteArray>
#include <QString>

namespace Platform
{

// The bytes of a text file the encoder reads as a list of paths (the concat lists of the
// merge): UTF-8 here, the system code page on Windows. No byte-order mark.
QByteArray listFileBytes(const QString &text);

} // namespace Platform
