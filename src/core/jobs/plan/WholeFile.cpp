#include "core/jobs/plan/WholeFile.h"

#include "core/platform/Platform.h"

#include <QFile>

namespace WholeFile
{

bool replace(const QString &path, const QByteArray &bytes)
{
    // Two writers of one file (a worker and one that took its item over) each write their own.
    QFile file;
    if (!Platform::openNewFile(file, path + QStringLiteral(".new-"), QString()))
        return false;
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    if (!written || file.error() != QFileDevice::NoError || !Platform::replaceFile(file.fileName(), path)) {
        file.remove();
        return false;
    }
    return true;
}

} // namespace WholeFile
