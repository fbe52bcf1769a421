#pragma once

#include "gui/widgets/ShellHooks.h"

#include <QObject>
#include <functional>

class ClipOptionsPanel;
class QLineEdit;

// The seven picker buttons of the clip options: two file dialogs (audio; images, shared by four
// buttons), each remembering its folder and last file while the program runs, and two folder
// pickers. Every pick ends with the save, also when it was cancelled. Window thread only.
class ClipPickers : public QObject
{
    Q_OBJECT

public:
    ClipPickers(ClipOptionsPanel *panel, const ShellHooks &hooks, std::function<void()> save,
                QObject *parent = nullptr);

private:
    struct FileDialog {
        QString filter;
        QString folder;
        QString lastFile;
    };

    void pickFile(QLineEdit *box, FileDialog &dialog, const QString &title);
    void pickFolder(QLineEdit *box, const QString &title);

    ClipOptionsPanel *m_panel;
    ShellHooks m_hooks;
    std::function<void()> m_save;
    FileDialog m_audio;
    FileDialog m_image;
};
