/*
 * Translates paths between this machine's folders and a form that starts with "$" and a root name.
 * Roots are added first and cleaned to one spelling; stored() and local() then use the same map,
 * one for each direction. A path under no root comes back from stored() as it was given.
 */
#include "core/jobs/plan/PlanRoots.h"

#include "core/jobs/plan/PlanTexts.h"

#include <QDir>
#include <QRegularExpression>

namespace
{

const QLatin1Char Marker('$');

QString cleaned(const QString &folder)
{
    QString path = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

bool PlanRoots::add(const QStringList &entries, QString &error)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    for (const QString &entry : entries) {
        // The split is at the first "=", so "M=/srv/a=b" gives the folder "/srv/a=b". A bad entry
        // ends the reading, and the entries before it stay added.
        const int equals = entry.indexOf(QLatin1Char('='));
        const QString key = entry.left(equals);
        const QString folder = entry.mid(equals + 1);
        if (equals < 0 || !name.match(key).hasMatch() || folder.isEmpty() || QDir::isRelativePath(folder)) {
            error = PlanTexts::BadRoot.arg(entry);
            return false;
        }
        add(key, folder);
    }
    return true;
}

void PlanRoots::add(const QString &name, const QString &folder)
{
    m_folders.insert(name, cleaned(folder));
}

QString PlanRoots::stored(const QString &path) const
{
    const QString clean = cleaned(path);
    QString best;
    for (auto it = m_folders.cbegin(); it != m_folders.cend(); ++it) {
        const QString &root = it.value();
        // The added slash keeps "/srv/media2" from counting as inside "/srv/media".
        const bool inside =
            clean == root || clean.startsWith(root == QLatin1String("/") ? root : root + QLatin1Char('/'));
        if (inside && (best.isEmpty() || root.size() > m_folders.value(best).size()))
            best = it.key();
    }
    if (best.isEmpty() || path.startsWith(Marker))
        return path;
    const QString root = m_folders.value(best);
    // Under the root "/" this leaves "srv/a.mp4" without its slash, which is put back so that the
    // root's name ends where rootOf() looks for it.
    QString rest = clean.mid(root.size());
    if (!rest.isEmpty() && !rest.startsWith(QLatin1Char('/')))
        rest.prepend(QLatin1Char('/'));
    return Marker + best + rest;
}

QString PlanRoots::rootOf(const QString &stored)
{
    if (!stored.startsWith(Marker))
        return {};
    const int slash = stored.indexOf(QLatin1Char('/'));
    // In "$MEDIA/a.mp4" the slash is at 6, so 5 characters are taken; without a slash, -1 takes
    // the rest.
    return stored.mid(1, slash < 0 ? -1 : slash - 1);
}

QString PlanRoots::local(const QString &stored, QString *missingRoot) const
{
    const QString root = rootOf(stored);
    if (root.isEmpty())
        return stored;
    if (!m_folders.contains(root)) {
        if (missingRoot)
            *missingRoot = root;
        return {};
    }
    const QString rest = stored.mid(1 + root.size());
    const QString folder = m_folders.value(root);
    return QDir::toNativeSeparators(
        folder == QLatin1String("/") && rest.startsWith(QLatin1Char('/')) ? rest : folder + rest);
}
