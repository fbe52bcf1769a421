#pragma once

#include "core/clip/ClipOptionsRecord.h"
#include "gui/clip/ClipOptionsPanel.h"
#include "gui/widgets/ShellHooks.h"

#include <QList>
#include <QWidget>

class AppContext;
class ClipPickers;
class FontListFill;
class MediaListPanel;
class QHBoxLayout;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class SaveLocationGroup;

// The tab "剪辑视频": the clip list on top, the options panel, then the format, the save
// location and "开始剪辑". Loads the clip options when it is created, refreshes the enabled
// controls, the global encoder options and the start button after every handled choice, and
// saves the options after each refresh, each picker and at shutdown. Window thread only.
class ClipTab : public QWidget
{
    Q_OBJECT

public:
    // lastUsedFolder: where the list's file dialog opens first (settings "打开位置4").
    // encoder: the main window's thread and GPU options, kept with the clip options.
    ClipTab(AppContext &context, const ShellHooks &hooks, const QString &lastUsedFolder,
            const EncoderControls &encoder = {}, QWidget *parent = nullptr);
    ~ClipTab() override;

    SaveLocationGroup *saveLocation() const { return m_saveLocation; }
    QString lastUsedFolder() const { return m_lastUsedFolder; }
    MediaListPanel *list() const { return m_list; }
    ClipOptionsPanel *options() const { return m_options; }
    const QList<QRadioButton *> &formatButtons() const { return m_formats; }
    QPushButton *startButton() const { return m_start; }

    // The options as they are saved: the subtitle font stays the one read at start-up until the
    // font list has selected one.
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

private:
    QWidget *buildFormatGroup();
    void fillFonts();
    void reverseSubtitle();

    AppContext &m_context;
    QString m_lastUsedFolder;
    // The subtitle font read at start-up ("z1"), wanted from the font list.
    QString m_wantedFont;
    QVBoxLayout *m_page;
    SaveLocationGroup *m_saveLocation;
    MediaListPanel *m_list;
    ClipOptionsPanel *m_options;
    QList<QRadioButton *> m_formats;
    QPushButton *m_start;
    ClipPickers *m_pickers;
    FontListFill *m_fonts;
};
