#pragma once

#include "core/clip/ClipOptionsRecord.h"
#include "gui/widgets/BatchController.h"

#include <QList>
#include <functional>

class AppContext;
struct ClipBatch;
class MediaListPanel;
class QRadioButton;
class SaveLocationGroup;

// The clip job's own part of its tab's batch controller: the panel's rule that allows a start,
// the checks that refuse one with a message, the batch made from the clip list and the options,
// and the rows' "时长" cells. Window thread only.
class ClipController : public BatchController
{
    Q_OBJECT

public:
    struct Controls {
        MediaListPanel *list = nullptr;
        QList<QRadioButton *> formats; // in the order of ClipCommand::targetExtensions()
        SaveLocationGroup *save = nullptr;
        QPushButton *startButton = nullptr;
    };
    // What the tab knows at the moment of the start: the options, and the subtitle font's file
    // (empty while the font list is still being read, or when no file gives the chosen font).
    struct Options {
        std::function<ClipOptionsRecord()> record;
        std::function<bool()> fontsListed;
        std::function<QString()> fontFile;
    };

    ClipController(AppContext &context, const Controls &controls, const Options &options, MessageBox message,
                   QObject *parent = nullptr);

    // Whether the options and the list would let a batch start (the panel's rule).
    void setStartAllowed(bool allowed);

protected:
    bool canStart() const override;
    std::unique_ptr<BatchJob> makeJob() override;
    Choices choices() const override;
    void showChoices(const Choices &kept) override;

private:
    QString targetExtension() const;
    QString problemOf(const ClipOptionsRecord &record, ClipBatch &batch) const;

    AppContext &m_context;
    Controls m_controls;
    Options m_options;
    bool m_startAllowed = false;
};
