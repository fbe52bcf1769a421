#pragma once

#include "gui/widgets/ShellHooks.h"

#include <QGroupBox>

struct AppPaths;
class IniFile;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The save location of one tab: the folder box with "浏览" and "打开文件夹", and on the
// conversion tab also the choice between saving beside the source and in the folder.
// Lives on the window's thread; jobs on other threads follow it through the change signals.
class SaveLocationGroup : public QGroupBox
{
    Q_OBJECT

public:
    struct Setup {
        QString title;       // group caption
        QString section;     // settings section holding "保存位置" (and "保存方式")
        QString dialogTitle; // title of the folder dialog
        bool withModeChoice = false;
    };

    SaveLocationGroup(const IniFile &settings, const ShellHooks &hooks, const Setup &setup,
                      QWidget *parent = nullptr);

    // Reads the stored folder (default: the default save folder), creates it and shows it as
    // read; reads the save mode where there is a choice. A relative folder is taken against the
    // paths' relative base, as the jobs take it.
    void load(const AppPaths &paths);

    QString folderText() const;
    // The folder the box names: relative text taken against the relative base; empty for empty text.
    QString resolvedFolder() const;
    // Only meaningful with the mode choice; false otherwise.
    bool saveBesideSource() const;

    QLineEdit *folderBox() const { return m_folder; }
    QPushButton *browseButton() const { return m_browse; }
    QPushButton *openButton() const { return m_open; }
    QRadioButton *besideSourceButton() const { return m_besideSource; }
    QRadioButton *inFolderButton() const { return m_inFolder; }

signals:
    void folderTextChanged(const QString &folder);
    void saveBesideSourceChanged(bool besideSource);

private:
    void browse();
    void openFolder();

    const IniFile &m_settings;
    ShellHooks m_hooks;
    Setup m_setup;
    QString m_relativeBase;
    QRadioButton *m_besideSource = nullptr;
    QRadioButton *m_inFolder = nullptr;
    QLineEdit *m_folder;
    QPushButton *m_browse;
    QPushButton *m_open;
};
