#pragma once

#include "core/lists/MediaListKind.h"
#include "gui/widgets/ShellHooks.h"

#include <QList>
#include <QWidget>
#include <functional>

class AppContext;
class FolderScan;
class LogWindow;
class MediaListModel;
class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QMimeData;
class QPushButton;
class QTableView;
class RowDragController;

// One media list with its heading, intake and editing buttons, the table, the count label and
// the row menu. Binds a MediaListModel to controls; the rules live in ListRules. The list lock
// (setLocked) is what the jobs use to keep their rows in place. Window thread only.
class MediaListPanel : public QWidget
{
    Q_OBJECT
public:
    // Returns the chosen files (full paths), empty when cancelled.
    using FileChooser = std::function<QStringList(QWidget *parent, const QString &title,
                                                  const QString &folder, const QString &filter)>;
    using MessageBox = std::function<void(QWidget *parent, const QString &title, const QString &text)>;

    MediaListPanel(MediaListKind kind, AppContext &context, const ShellHooks &hooks,
                   const QString &lastUsedFolder, QWidget *parent = nullptr);
    ~MediaListPanel() override;

    MediaListKind kind() const { return m_kind; }
    MediaListModel *model() const { return m_model; }
    QTableView *view() const { return m_view; }
    QLabel *heading() const { return m_heading; }
    // Null for the conversion list, which has none.
    QLabel *countLabel() const { return m_countLabel; }
    // The row below the table; the merge tab puts its merge-all box there.
    QHBoxLayout *footer() const { return m_footer; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *addFolderButton() const { return m_addFolder; }
    // "添加m3u8视频地址": the conversion list only, null elsewhere.
    QPushButton *streamButton() const { return m_stream; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *selectAllButton() const { return m_selectAll; }
    QPushButton *invertButton() const { return m_invert; }
    QMenu *rowMenu() const { return m_menu; }
    QString lastUsedFolder() const { return m_lastUsedFolder; }

    void setFileChooser(FileChooser chooser) { m_chooseFiles = std::move(chooser); }
    void setMessageBox(MessageBox box) { m_message = std::move(box); }

    // Widens `column` so that each of `texts` (core values, shown in the program's language, in the
    // bold of a failed row) fits whole, up to a third of the table; the source column gives up the
    // width, so the table keeps its own.
    void fitColumn(int column, const QStringList &texts);

    // A locked list takes no rows from its buttons and refuses deletion, clearing and moves.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }

    void addByDialog();
    void addFolder();
    void startFolderScan(const QString &folder);
    bool isScanning() const;
    // Ends a running scan of this list and waits for its worker (window close, shutdown).
    void stopScan();
    // Appends the dropped files that pass the extension test; returns how many rows were added.
    int addDropped(const QMimeData *mime);
    // The same for paths (files given on the command line).
    int addPaths(const QStringList &paths);

    void selectAll();
    void invertSelection();
    void deleteSelected();
    void clear();
    // The row menu's delete and clear: refused with a message while the list is locked.
    void menuDelete();
    void menuClear();
    void play();
    void openFolder();
    // "查看日志": the log of `row` from the latest batch that ran it, in a window of its own; null
    // when the row has none.
    LogWindow *showLog(int row);

    QList<int> selectedRows() const;
    // The lowest selected row; -1 when none is selected.
    int currentRow() const;
    bool isRowSelected(int row) const;
    void setRowSelected(int row, bool selected);
    void scrollToRow(int row);

signals:
    void countChanged(int rows);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void updateButtons();
    void showMessage(const QString &text);

    MediaListKind m_kind;
    AppContext &m_context;
    ShellHooks m_hooks;
    QString m_lastUsedFolder;
    FileChooser m_chooseFiles;
    MessageBox m_message;
    bool m_locked = false;
    bool m_dialogOpen = false;
    bool m_deleting = false;

    MediaListModel *m_model;
    FolderScan *m_scan;
    QTableView *m_view = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_countLabel = nullptr;
    QHBoxLayout *m_footer = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_addFolder = nullptr;
    QPushButton *m_stream = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_invert = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_logAction = nullptr;
    int m_menuRow = -1; // the row the menu was opened on
    RowDragController *m_drag = nullptr;
};
