#pragma once

#include "core/jobs/merge/MergeSettings.h"
#include "gui/widgets/BatchController.h"

#include <QList>
#include <QPair>
#include <QVector>
#include <memory>

class AppContext;
class FormatGroup;
class MediaListPanel;
class MergeCounterBinding;
class MergeOptionsGroup;
class MergeTotalLabel;
class QCheckBox;
class SaveLocationGroup;

// The merge's own part of its tab's batch controller: the live save and merge options, the
// merge total that allows a start, the counters and merge-all boxes held while a merge runs,
// and the duration cells and marks of the merge lists' rows. Window thread only.
class MergeController : public BatchController
{
    Q_OBJECT

public:
    struct Controls {
        MediaListPanel *first = nullptr;
        MediaListPanel *second = nullptr;
        QCheckBox *mergeAllFirst = nullptr;
        QCheckBox *mergeAllSecond = nullptr;
        MergeCounterBinding *counters = nullptr;
        MergeTotalLabel *total = nullptr;
        FormatGroup *format = nullptr;
        MergeOptionsGroup *options = nullptr;
        SaveLocationGroup *save = nullptr;
        QPushButton *startButton = nullptr;
    };

    MergeController(AppContext &context, const Controls &controls, MessageBox message,
                    QObject *parent = nullptr);

    // After a batch whose transitions were drawn at random ("随机特效"), also each new video's.
    QString endMessage(const BatchOutcome &outcome) const override;

protected:
    bool canStart() const override;
    std::unique_ptr<BatchJob> makeJob() override;
    void setLocked(bool locked) override;
    void otherJobChanged(bool running) override;

private:
    // The save folder as an absolute folder (a relative text is taken against the run folder).
    QString saveFolder() const;
    void writeDuration(int list, quint64 rowId, const QString &text);
    // A new video's log goes to the rows of its parts.
    void attachLog(int row, const QString &file);
    // A failed row's duration cell is marked (and says so when the source gave no duration); its
    // tooltip tells why.
    void markFailed(int list, quint64 rowId, const QString &reason, const QString &detail);

    AppContext &m_context;
    Controls m_controls;
    std::shared_ptr<MergeSettings> m_settings = std::make_shared<MergeSettings>();
    bool m_randomTransitions = false; // of the batch running or last run
    // The ids of the rows of the first and of the second list each new video of the running batch
    // is made of, in the order it makes them.
    QVector<QPair<QList<quint64>, QList<quint64>>> m_partsOfVideo;
};
