#pragma once

#include <QObject>

class MediaListPanel;
class MergeTotalLabel;
class QCheckBox;
class QPushButton;

// Keeps the merge counters in step with the two merge lists: the count labels, the enabling of
// the two merge-all boxes, the merge total and the enabling of "开始合并". Refreshes after every
// change of either list's row count and after a click on either box. Window thread only.
class MergeCounterBinding : public QObject
{
    Q_OBJECT
public:
    MergeCounterBinding(MediaListPanel *first, MediaListPanel *second, QCheckBox *mergeAllFirst,
                        QCheckBox *mergeAllSecond, MergeTotalLabel *total, QPushButton *start,
                        QObject *parent = nullptr);

    void refresh();
    // While a merge runs the merge-all boxes stay disabled and the start button (then the stop
    // button) is left to the job's controller; while a conversion runs no merge can start.
    void setMergeRunning(bool running);
    void setConversionRunning(bool running);

private:
    MediaListPanel *m_first;
    MediaListPanel *m_second;
    QCheckBox *m_mergeAllFirst;
    QCheckBox *m_mergeAllSecond;
    MergeTotalLabel *m_total;
    QPushButton *m_start;
    bool m_mergeRunning = false;
    bool m_conversionRunning = false;
};
