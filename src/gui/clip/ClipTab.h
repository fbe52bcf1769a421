#pragma once

#include "gui/widgets/ShellHooks.h"

#include <QWidget>

class AppContext;
class MediaListPanel;
class QHBoxLayout;
class QVBoxLayout;
class SaveLocationGroup;

// The tab "剪辑视频": the clip list on top, the options panel, then the format, the save
// location and the start button. Window thread only.
class ClipTab : public QWidget
{
    Q_OBJECT

public:
    // lastUsedFolder: where the list's file dialog opens first (settings "打开位置4").
    ClipTab(AppContext &context, const ShellHooks &hooks, const QString &lastUsedFolder,
            QWidget *parent = nullptr);

    SaveLocationGroup *saveLocation() const { return m_saveLocation; }
    QString lastUsedFolder() const { return m_lastUsedFolder; }
    MediaListPanel *list() const { return m_list; }

    // Called once when the program quits, after the encoder children were ended: ends and joins
    // the tab's worker threads.
    void shutdown();

private:
    AppContext &m_context;
    QString m_lastUsedFolder;
    QVBoxLayout *m_page;
    // Bottom row, left to right: format group, save location, start button.
    QHBoxLayout *m_bottomRow;
    SaveLocationGroup *m_saveLocation;
    MediaListPanel *m_list;
};
