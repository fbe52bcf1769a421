#pragma once

#include "gui/widgets/ShellHooks.h"

#include <QWidget>

class AppContext;
class ConversionController;
class FormatGroup;
class MediaListPanel;
class QCheckBox;
class QPushButton;
class QHBoxLayout;
class QVBoxLayout;
class SaveLocationGroup;

// The tab "视频转换": the conversion list on top, below it the target format, the save location
// and the start button. Window thread only.
class ConvertTab : public QWidget
{
    Q_OBJECT

public:
    // lastUsedFolder: where the list's file dialog opens first (settings "打开位置1").
    ConvertTab(AppContext &context, const ShellHooks &hooks, const QString &lastUsedFolder,
               QWidget *parent = nullptr);

    SaveLocationGroup *saveLocation() const { return m_saveLocation; }
    QString lastUsedFolder() const { return m_lastUsedFolder; }
    MediaListPanel *list() const { return m_list; }
    FormatGroup *formatGroup() const { return m_format; }
    QCheckBox *deleteSourceBox() const { return m_deleteSource; }
    QPushButton *startButton() const { return m_startButton; }
    ConversionController *conversion() const { return m_conversion; }

    // The address window's box as an earlier run left it: the next opening of the window shows it.
    void setKeptAddressBox(const QString &text) { m_keptAddressBox = text; }

    // Called once when the program quits, after the encoder children were ended: ends and joins
    // the tab's worker threads.
    void shutdown();

signals:
    // The address window's box text whenever it changes while the window is open; empty once the
    // window is closed.
    void addressBoxChanged(const QString &text);

private:
    void openAddressWindow();

    AppContext &m_context;
    QString m_lastUsedFolder;
    QString m_keptAddressBox;
    QVBoxLayout *m_page;
    // Bottom row, left to right: format group, save location, delete box and start button.
    QHBoxLayout *m_bottomRow;
    SaveLocationGroup *m_saveLocation;
    MediaListPanel *m_list;
    FormatGroup *m_format;
    QCheckBox *m_deleteSource;
    QPushButton *m_startButton;
    ConversionController *m_conversion;
};
