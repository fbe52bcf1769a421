#pragma once

#include "core/jobs/convert/ConversionSettings.h"
#include "gui/widgets/BatchController.h"

#include <memory>

class AppContext;
class FormatGroup;
class MediaListPanel;
class QCheckBox;
class SaveLocationGroup;

// The conversion's own part of its tab's batch controller: the live save and delete settings a
// running batch reads for every row, the save folder checked and stored at the start, and the
// batch made from the conversion list. Window thread only.
class ConversionController : public BatchController
{
    Q_OBJECT

public:
    struct Controls {
        MediaListPanel *list = nullptr;
        FormatGroup *format = nullptr;
        SaveLocationGroup *save = nullptr;
        QCheckBox *deleteSource = nullptr;
        QPushButton *startButton = nullptr;
    };

    ConversionController(AppContext &context, const Controls &controls, MessageBox message,
                         QObject *parent = nullptr);

protected:
    bool canStart() const override;
    // The button stays usable with an empty list; a click then does nothing.
    bool enabledWhenIdle() const override { return true; }
    std::unique_ptr<BatchJob> makeJob() override;
    Choices choices() const override;
    void showChoices(const Choices &kept) override;

private:
    void writeSaveChoice(const QString &resolvedFolder);

    AppContext &m_context;
    Controls m_controls;
    std::shared_ptr<ConversionSettings> m_settings = std::make_shared<ConversionSettings>();
};
