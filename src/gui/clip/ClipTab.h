#pragma once

#include "core/clip/ClipOptionsRecord.h"
#include "gui/widgets/ShellHooks.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class AppContext;
class ClipController;
class ClipOptionsPanel;
class ClipPickers;
class FontListFill;
class MediaListPanel;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class SaveLocationGroup;

// The main window's encoder options, which the clip options keep and refresh.
struct EncoderControls {
    QCheckBox *threads = nullptr;
    QLineEdit *threadCount = nullptr;
    QCheckBox *gpu = nullptr;
    // The controls already show the stored options (presetEncoderControls); the tab leaves what
    // they show as it is.
    bool preset = false;
};

// The tab "剪辑视频": the clip list on top, the options panel, then the format, the save
// location and "开始剪辑", which starts a clip batch (ClipController). Loads the clip options when it is
// created, refreshes the enabled controls, the global encoder options and the start button after every
// handled choice, and saves the options after each refresh, each picker and at shutdown.
//
// The options panel is built when the tab is first shown (or asked for): until then the loaded
// record stands for it, so a start that never opens the tab does not pay for its controls.
// Window thread only.
class ClipTab : public QWidget
{
    Q_OBJECT

public:
    // lastUsedFolder: where the list's file dialog opens first (settings "打开位置4").
    // encoder: the main window's thread and GPU options, kept with the clip options.
    ClipTab(AppContext &context, const ShellHooks &hooks, const QString &lastUsedFolder,
            const EncoderControls &encoder = {}, QWidget *parent = nullptr);
    ~ClipTab() override;

    // Shows the stored encoder options in the main window's controls and makes them the global
    // encoder options, for a window that builds this tab later.
    static void presetEncoderControls(const EncoderControls &encoder, AppContext &context);

    SaveLocationGroup *saveLocation() const { return m_saveLocation; }
    QString lastUsedFolder() const { return m_lastUsedFolder; }
    MediaListPanel *list() const { return m_list; }
    // Builds the panel if it was not built yet.
    ClipOptionsPanel *options();
    bool hasOptionsPanel() const { return m_options != nullptr; }
    const QList<QRadioButton *> &formatButtons() const { return m_formats; }
    QPushButton *startButton() const { return m_start; }
    ClipController *clip() const { return m_clip; }

    // The options as the controls show them: the subtitle font is the one the font box selects
    // (the one read at start-up until the font list has filled). The saves keep the stored font
    // unless the user chose another in the box.
    ClipOptionsRecord record() const;
    // The font file of the selected subtitle font; empty until the font list has filled.
    QString subtitleFontFile() const;
    bool fontListFilled() const;

    // Enabling, global encoder options, start button, then the save.
    void refresh();
    void save() const;

    // Called once when the program quits, after the encoder children were ended: ends and joins
    // the tab's worker threads and saves the options.
    void shutdown();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildFormatGroup();
    void bindEncoderControls();
    // The thread count's enabling and the global encoder options, from the options in force.
    static void applyEncoderOptions(const EncoderControls &encoder, const ClipOptionsRecord &record,
                                    AppContext &context);
    void buildOptionsPanel();
    void fontsListed();
    void fillFontBox();
    void store(ClipOptionsRecord record) const;
    void reverseSubtitle();

    AppContext &m_context;
    ShellHooks m_hooks;
    QString m_lastUsedFolder;
    EncoderControls m_encoder;
    // The options while the panel is not built; the subtitle font read at start-up ("z1"), or the
    // one the user chose in the box since.
    ClipOptionsRecord m_record;
    QString m_wantedFont;
    QStringList m_fontEntries;
    int m_fontPick = -1;

    QVBoxLayout *m_page;
    SaveLocationGroup *m_saveLocation;
    MediaListPanel *m_list;
    ClipOptionsPanel *m_options = nullptr;
    QList<QRadioButton *> m_formats;
    QPushButton *m_start;
    ClipPickers *m_pickers = nullptr;
    FontListFill *m_fonts;
    ClipController *m_clip;
};
