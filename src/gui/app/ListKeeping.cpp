/*
 * Ties list panels and their batches to one ListKeeper, which holds the kept lists in a file.
 * Signals from the batches and the address box drive its writes while the program runs. At a
 * start, offerRestore() reads that file and either refills the bound panels or removes it. At the
 * end, discard() or keep() settles what the next start finds, and both set m_ended so that a
 * question still open knows its answer no longer counts.
 */
#include "gui/app/ListKeeping.h"

#include "core/lists/ListKeeper.h"
#include "core/lists/ListRules.h"
#include "core/lists/MediaListModel.h"
#include "gui/convert/ConvertTab.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/widgets/BatchController.h"

#include <QFile>

ListKeeping::ListKeeping(const QString &folder, const QList<MediaListPanel *> &lists,
                         const QList<BatchController *> &batches, ConvertTab *convertTab, QObject *parent)
    : QObject(parent), m_keeper(new ListKeeper(folder, this)), m_convertTab(convertTab)
{
    watch(lists, batches);
    // A scan adds its rows slice by slice; the whole list is written once it is over.
    m_keeper->setBusyTest([this] {
        // Reads m_lists at each call, so lists bound by a later watch() are covered too.
        for (const Bound &list : std::as_const(m_lists)) {
            if (list.panel->isScanning())
                return true;
        }
        return false;
    });
    connect(convertTab, &ConvertTab::addressBoxChanged, m_keeper, &ListKeeper::setAddressBox);
    m_keeper->claim();
}

void ListKeeping::watch(const QList<MediaListPanel *> &lists, const QList<BatchController *> &batches)
{
    for (MediaListPanel *panel : lists) {
        BatchController *owner = nullptr;
        // A list no batch claims gets a null owner and status column -1. The window's later call
        // passes three lists and two batches, so at least one list ends up that way.
        for (BatchController *batch : batches) {
            if (batch->rowList() == panel)
                owner = batch;
        }
        m_lists.append({panel, owner});
        if (!owner) {
            m_keeper->watch(panel->model(), -1);
            continue;
        }
        m_keeper->watch(panel->model(), owner->statusColumn(), [owner] { return owner->keptChoices(); });
    }
    // Connects on each call, so a batch passed twice would signal the keeper twice.
    for (BatchController *batch : batches) {
        connect(batch, &BatchController::rowEnded, m_keeper, &ListKeeper::writeSoon);
        // The choices a batch starts with are kept with its rows.
        connect(batch, &BatchController::jobStarted, m_keeper, &ListKeeper::changed);
    }
}

bool ListKeeping::hasLeftBehind() const
{
    return m_keeper->isActive() && QFile::exists(m_keeper->filePath());
}

bool ListKeeping::offerRestore(const ShellHooks &hooks, QWidget *parent)
{
    const std::optional<KeptLists> kept = m_keeper->leftBehind();
    if (!kept)
        return false;
    // Lists that were empty are nothing to ask about.
    bool yes = false;
    if (!kept->isEmpty() && hooks.confirmRestore) {
        // The hook can let events run while it waits, so keep() or discard() may be called before
        // it returns. The m_ended check comes before the removal below, which would otherwise
        // delete what keep() left.
        m_asking = true;
        yes = hooks.confirmRestore(parent);
        m_asking = false;
        if (m_ended)
            return false;
    }
    if (!yes) {
        QFile::remove(m_keeper->filePath());
        return false;
    }
    // Only lists bound by now get rows back; kept rows of an unbound kind are passed over.
    for (const Bound &list : std::as_const(m_lists)) {
        const KeptList *rows = kept->list(list.panel->kind());
        if (!rows)
            continue;
        list.panel->model()->restore(rows->rows, rows->done, rows->warned,
                                     list.batch ? list.batch->statusColumn() : -1, rows->finished);
        if (list.batch) {
            list.batch->restoreKeptChoices(rows->choices);
            list.batch->resumeNextStart();
        }
    }
    m_convertTab->setKeptAddressBox(kept->addressBox);
    m_keeper->setAddressBox(kept->addressBox);
    return true;
}

void ListKeeping::discard()
{
    m_ended = true;
    m_keeper->discard();
}

void ListKeeping::keep(const QStringList &laterFiles)
{
    m_ended = true;
    // The lists are still empty while the question is open: writing them would replace the rows
    // the question is about.
    if (!m_asking) {
        m_keeper->flush();
        return;
    }
    if (laterFiles.isEmpty())
        return;
    // Read again from the file, since offerRestore() holds its copy locally.
    std::optional<KeptLists> kept = KeptLists::read(m_keeper->filePath());
    if (!kept)
        return;
    QStringList videos;
    for (const QString &file : laterFiles) {
        if (ListRules::isVideoPath(file))
            videos << file;
    }
    kept->appendFiles(MediaListKind::Convert, videos);
    kept->write(m_keeper->filePath());
}
