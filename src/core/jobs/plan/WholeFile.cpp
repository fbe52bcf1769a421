#include "core/jobs/plan/WholeFile.h"

#include "core/platform/Platform.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace WholeFile
{

bool replace(const QString &path, const QByteArray &bytes)
{
    // Two writers of one file (a worker and one that took its item over) each write their own.
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QFile file;
    for (int attempt = 0;; ++attempt) {
        QString random(6, QLatin1Char('x'));
        for (QChar &c : random)
            c = QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
        file.setFileName(path + QStringLiteral(".new-") + random);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        const QFileInfo taken(file.fileName());
        if (attempt >= 100 || (!taken.exists() && !taken.isSymLink()))
            return false;
    }
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    if (!written || file.error() != QFileDevice::NoError || !Platform::replaceFile(file.fileName(), path)) {
        file.remove();
        return false;
    }
    return true;
}

} // namespace WholeFile
