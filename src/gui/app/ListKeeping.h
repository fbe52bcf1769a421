#pragma once

#include "gui/widgets/ShellHooks.h"

#include <QList>
#include <QObject>

class BatchController;
class ConvertTab;
class ListKeeper;
class MediaListPanel;
class QWidget;

// Keeps the window's lists through an abnormal end: binds the four lists, the address window's box
// and the ends of batch rows to a ListKeeper; at a start that finds the lists of a run that did not
// end in order, asks whether to bring them back (their rows, statuses and done marks, so the next
// batch runs only what is left); discards them at an orderly exit. Window thread.
class ListKeeping : public QObject
{
    Q_OBJECT

public:
    // folder: where the lists are kept (the data folder). The batches' row lists get their status
    // columns from the batches.
    ListKeeping(const QString &folder, const QList<MediaListPanel *> &lists,
                const QList<BatchController *> &batches, ConvertTab *convertTab, QObject *parent = nullptr);

    ListKeeper *keeper() const { return m_keeper; }
    // Binds lists (and their batches) that exist only later, when the list keeping runs already.
    void watch(const QList<MediaListPanel *> &lists, const QList<BatchController *> &batches);
    // An earlier run left lists behind that offerRestore would ask about.
    bool hasLeftBehind() const;

    // At start, before anything else fills the lists: when an earlier run left lists behind, asks
    // through the hook; yes brings them back, no (or no hook) removes them. Returns whether they
    // came back. When the program ends while it asks, nothing comes back and nothing is removed.
    bool offerRestore(const ShellHooks &hooks, QWidget *parent);
    // The orderly exit: the kept lists go.
    void discard();
    // The program ends without discarding them (a signal, a quit while a batch runs): the lists as
    // they are now stay for the next start; while the question is open, the lists the earlier run
    // left stay as they are, with `laterFiles` (files handed over meanwhile) added to its
    // conversion list.
    void keep(const QStringList &laterFiles = {});
    // The start's question about kept lists is open.
    bool isAsking() const { return m_asking; }

private:
    struct Bound {
        MediaListPanel *panel;
        BatchController *batch; // the batch whose rows these are, or null
    };

    ListKeeper *m_keeper;
    QList<Bound> m_lists;
    bool m_asking = false;
    bool m_ended = false;
    ConvertTab *m_convertTab;
};
