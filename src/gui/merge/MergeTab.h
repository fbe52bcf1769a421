#pragma once

#include "gui/widgets/ShellHooks.h"

#include <QWidget>

class AppContext;
class FormatGroup;
class MediaListPanel;
class MergeController;
class MergeCounterBinding;
class MergeOptionsGroup;
class MergeTotalLabel;
class QCheckBox;
class QPushButton;
class QHBoxLayout;
class QVBoxLayout;
class SaveLocationGroup;

// The tab "合并视频": the two merge lists with their counters, below them the format, the
// merge options, the save location and the start button. Window thread only.
class MergeTab : public QWidget
{
    Q_OBJECT

public:
    // The folders where the file dialogs of the first and second list open first
    // (settings "打开位置2", "打开位置3").
    MergeTab(AppContext &context, const ShellHooks &hooks, const QString &lastUsedFolder1,
             const QString &lastUsedFolder2, QWidget *parent = nullptr);

    SaveLocationGroup *saveLocation() const { return m_saveLocation; }
    QString lastUsedFolder1() const { return m_lastUsedFolder1; }
    QString lastUsedFolder2() const { return m_lastUsedFolder2; }
    MediaListPanel *firstList() const { return m_firstList; }
    MediaListPanel *secondList() const { return m_secondList; }
    QCheckBox *mergeAllFirstBox() const { return m_mergeAllFirst; }
    QCheckBox *mergeAllSecondBox() const { return m_mergeAllSecond; }
    // The merge total: the number of new videos a merge will make.
    MergeTotalLabel *mergeTotal() const { return m_mergeTotal; }
    FormatGroup *formatGroup() const { return m_format; }
    MergeOptionsGroup *options() const { return m_options; }
    QPushButton *startButton() const { return m_start; }
    MergeController *merge() const { return m_merge; }

    // Called once when the program quits, after the encoder children were ended: ends and joins
    // the tab's worker threads.
    void shutdown();

private:
    AppContext &m_context;
    QString m_lastUsedFolder1;
    QString m_lastUsedFolder2;
    QVBoxLayout *m_page;
    // Bottom row, left to right: format group, merge options, save location, total, start button.
    QHBoxLayout *m_bottomRow;
    SaveLocationGroup *m_saveLocation;
    MediaListPanel *m_firstList;
    MediaListPanel *m_secondList;
    QCheckBox *m_mergeAllFirst;
    QCheckBox *m_mergeAllSecond;
    MergeTotalLabel *m_mergeTotal;
    FormatGroup *m_format;
    MergeOptionsGroup *m_options;
    QPushButton *m_start;
    MergeCounterBinding *m_counters;
    MergeController *m_merge;
};
