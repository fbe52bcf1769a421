/*
 * Shows one media list with its buttons, context menu, keys and drops, and passes the user's
 * actions on to the list model. Files come in by dialog, folder scan or drop and are handed to the
 * model, whose signals, with those of the scan, update the count, the scroll position and the
 * buttons. The lock, an open dialog, a running scan and a deletion together decide which buttons
 * are enabled, so updateButtons() follows changes to them. The profile of the list's kind supplies
 * texts, column widths and optional features.
 */
#include "gui/lists/MediaListPanel.h"

#include "core/jobs/AppContext.h"
#include "core/jobs/CoreTexts.h"
#include "core/lists/FolderScan.h"
#include "core/lists/ListRules.h"
#include "core/lists/ListTexts.h"
#include "core/lists/MediaListModel.h"
#include "core/platform/PathUtils.h"
#include "core/settings/SettingsKeys.h"
#include "gui/lists/RowDragController.h"
#include "gui/lists/RowSelection.h"
#include "gui/lists/WarningCellDelegate.h"
#include "gui/widgets/LogWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace
{

// The initial file chooser in m_chooseFiles. A cancelled dialog gives an empty list. Paths get the
// platform's separators, as dropped files do in addDropped().
QStringList chooseWithDialog(QWidget *parent, const QString &title, const QString &folder,
                             const QString &filter)
{
    // The filter's caption is enough; its list of patterns is not for the user.
    const QStringList chosen = QFileDialog::getOpenFileNames(parent, title, folder, filter, nullptr,
                                                             QFileDialog::HideNameFilterDetails);
    QStringList paths;
    for (const QString &path : chosen)
        paths << QDir::toNativeSeparators(path);
    return paths;
}

void showMessageBox(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::information(parent, title, text);
}

} // namespace

MediaListPanel::MediaListPanel(MediaListKind kind, AppContext &context, const ShellHooks &hooks,
                               const QString &lastUsedFolder, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_context(context), m_hooks(hooks), m_lastUsedFolder(lastUsedFolder),
      m_chooseFiles(chooseWithDialog), m_message(showMessageBox), m_model(new MediaListModel(kind, this)),
      m_scan(new FolderScan(
          m_model, MediaListProfile::of(kind).probesDurations ? context.durationProbe() : FolderScan::Probe(),
          context.shutdownTest(), this))
{
    // Comes first, because the drag controller takes the view and the connections below take the
    // buttons, all of which are made in there.
    buildControls();
    // Kinds whose rows cannot be reordered get no controller, which is why eventFilter() tests
    // m_drag. The lock is passed as a function, so it is asked at the time of a drag and not fixed
    // here.
    if (MediaListProfile::of(kind).reorderable)
        m_drag = new RowDragController(
            m_view, m_model, [this] { return isLocked(); }, this);

    // Kinds without a count label still pass the new count on.
    connect(m_model, &MediaListModel::countChanged, this, [this](int rows) {
        if (m_countLabel)
            m_countLabel->setText(ListTexts::countLabel(rows));
        emit countChanged(rows);
    });
    connect(m_scan, &FolderScan::rowsAdded, this, [this](int, int last) {
        // The view sizes its scroll range for new rows only later; without this layout the
        // scroll stops short of the last row.
        m_view->doItemsLayout();
        scrollToRow(last);
    });
    // The buttons are refreshed before the message, because the initial message box blocks until
    // it is closed.
    connect(m_scan, &FolderScan::finished, this, [this](int leftOut) {
        updateButtons();
        if (leftOut > 0)
            showMessage(ListTexts::namesLeftOut(leftOut));
    });
    connect(m_add, &QPushButton::clicked, this, &MediaListPanel::addByDialog);
    connect(m_addFolder, &QPushButton::clicked, this, &MediaListPanel::addFolder);
    connect(m_delete, &QPushButton::clicked, this, &MediaListPanel::deleteSelected);
    connect(m_clear, &QPushButton::clicked, this, &MediaListPanel::clear);
    connect(m_selectAll, &QPushButton::clicked, this, &MediaListPanel::selectAll);
    connect(m_invert, &QPushButton::clicked, this, &MediaListPanel::invertSelection);
    updateButtons();
}

MediaListPanel::~MediaListPanel()
{
    // Stopped while the model and the view still exist; as children they are destroyed only after
    // this body has run.
    m_scan->stop();
}

void MediaListPanel::buildControls()
{
    const MediaListProfile &profile = MediaListProfile::of(m_kind);
    m_heading = new QLabel(profile.heading);
    m_add = new QPushButton(ListTexts::AddVideo);
    m_addFolder = new QPushButton(ListTexts::AddFolder);
    if (profile.hasStreamButton)
        m_stream = new QPushButton(ListTexts::AddStream);
    m_delete = new QPushButton(profile.deleteCaption);
    m_clear = new QPushButton(ListTexts::Clear);
    m_selectAll = new QPushButton(ListTexts::SelectAll);
    m_invert = new QPushButton(ListTexts::Invert);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_heading);
    buttons->addStretch(1);
    // The entry for the stream button may be null, as only some kinds have one.
    for (QPushButton *button : {m_add, m_addFolder, m_stream, m_delete, m_clear, m_selectAll, m_invert}) {
        if (button)
            buttons->addWidget(button);
    }

    m_view = new QTableView;
    m_view->setModel(m_model);
    m_view->setItemDelegate(new WarningCellDelegate(m_view));
    m_view->setShowGrid(true);
    m_view->setSortingEnabled(false);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view's own drag and drop stays off. Rows are moved by the drag controller, and files
    // from outside are taken by eventFilter().
    m_view->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_view->setWordWrap(false);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setSectionsMovable(false);
    m_view->horizontalHeader()->setHighlightSections(false);
    for (int column = 0; column < profile.columnWidths.size(); ++column)
        m_view->setColumnWidth(column, profile.columnWidths.at(column));
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    // Without this the viewport would get no drag events for the filter to handle.
    m_view->viewport()->setAcceptDrops(true);
    // Mouse and drag events go to the viewport and key presses to the view, so the filter is
    // installed on both.
    m_view->viewport()->installEventFilter(this);
    m_view->installEventFilter(this);

    m_menu = new QMenu(this);
    connect(m_menu->addAction(ListTexts::MenuPlay), &QAction::triggered, this, &MediaListPanel::play);
    connect(m_menu->addAction(ListTexts::MenuOpenFolder), &QAction::triggered, this,
            &MediaListPanel::openFolder);
    m_menu->addSeparator();
    connect(m_menu->addAction(ListTexts::MenuDelete), &QAction::triggered, this, &MediaListPanel::menuDelete);
    connect(m_menu->addAction(ListTexts::MenuClear), &QAction::triggered, this, &MediaListPanel::menuClear);
    m_menu->addSeparator();
    m_logAction = m_menu->addAction(ListTexts::MenuLog);
    // m_menuRow is read when the entry is triggered; it was set as the menu opened.
    connect(m_logAction, &QAction::triggered, this, [this] { showLog(m_menuRow); });
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The row under the pointer, else the selected one.
        const int under = m_view->indexAt(at).row();
        // indexAt() gives row -1 over the empty part of the view. Of the menu's entries only the
        // log uses this row; play, open folder and delete work from the selection.
        m_menuRow = under >= 0 ? under : currentRow();
        m_logAction->setEnabled(!m_model->logFile(m_menuRow).isEmpty());
        m_menu->popup(m_view->viewport()->mapToGlobal(at));
    });

    m_footer = new QHBoxLayout;
    if (profile.hasCountLabel) {
        m_countLabel = new QLabel(ListTexts::countLabel(0));
        // The merge lists show their count at the left, the clip list at the right.
        if (m_kind == MediaListKind::Clip)
            m_footer->addStretch(1);
        m_footer->addWidget(m_countLabel);
        if (m_kind != MediaListKind::Clip)
            m_footer->addStretch(1);
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(buttons);
    column->addWidget(m_view, 1);
    column->addLayout(m_footer);
}

// Widens a column to fit the widest of the texts in bold and takes the room from column 1, the
// source. The new width is at most a third of all columns together, and the column is never made
// narrower. With 900 in total, a column of 80 and a text needing 350, the width becomes 300, and a
// source column of 400 shrinks by 220 to 180.
void MediaListPanel::fitColumn(int column, const QStringList &texts)
{
    QFont bold = m_view->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The cell's own margins, as the style draws a text in it.
    const int margins = 2 * (m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1) + 8;
    int wanted = 0;
    for (const QString &text : texts)
        wanted = qMax(wanted, metrics.horizontalAdvance(CoreTexts::shown(text)) + margins);
    const int sourceColumn = 1;
    int total = 0;
    for (int k = 0; k < m_model->columnCount(); ++k)
        total += m_view->columnWidth(k);
    wanted = qMin(wanted, total / 3);
    const int extra = wanted - m_view->columnWidth(column);
    if (extra <= 0 || column == sourceColumn)
        return;
    m_view->setColumnWidth(column, wanted);
    // The source column keeps at least 100, so the whole table can grow wider when there is little
    // to take.
    m_view->setColumnWidth(sourceColumn, qMax(100, m_view->columnWidth(sourceColumn) - extra));
}

void MediaListPanel::updateButtons()
{
    const ListRules::ButtonStates s =
        ListRules::buttonStates(m_locked, m_dialogOpen, isScanning(), m_deleting);
    m_add->setEnabled(s.add);
    m_addFolder->setEnabled(s.addFolder);
    m_delete->setEnabled(s.remove);
    m_clear->setEnabled(s.clear);
    if (m_stream)
        m_stream->setEnabled(s.stream);
}

void MediaListPanel::setLocked(bool locked)
{
    // The flag also stops addByDialog(), addFolder() and deleteSelected() themselves, since the
    // Delete key, for one, gets to the deletion without a button.
    m_locked = locked;
    updateButtons();
}

void MediaListPanel::showMessage(const QString &text)
{
    // With no message function set, the text is dropped.
    if (m_message)
        m_message(window(), ListTexts::MessageTitle, text);
}

void MediaListPanel::addByDialog()
{
    if (m_locked || m_dialogOpen || !m_chooseFiles)
        return;
    const MediaListProfile &profile = MediaListProfile::of(m_kind);
    // A modal dialog runs its own event loop, in which this method could be entered again. The
    // flag turns such a call away at the guard above.
    m_dialogOpen = true;
    updateButtons();
    const QStringList paths =
        m_chooseFiles(window(), profile.dialogTitle, m_lastUsedFolder, ListTexts::DialogFilter);
    m_model->appendRows(paths);
    // After a cancelled dialog the last folder stays as it was, both here and in the settings.
    // Otherwise the folder of the first file is where the next dialog opens.
    if (!paths.isEmpty()) {
        m_lastUsedFolder = PathUtils::folderOf(paths.first());
        m_context.settings.write(Settings::Section::Sources,
                                 Settings::Key::openFolder(profile.lastFolderIndex), m_lastUsedFolder);
    }
    m_dialogOpen = false;
    updateButtons();
}

void MediaListPanel::addFolder()
{
    if (m_locked || isScanning())
        return;
    const QString folder =
        Shell::chooseFolder(m_hooks, window(), MediaListProfile::of(m_kind).folderTitle, {});
    // An empty answer is a cancelled choice. The second test turns away a path that no longer
    // exists or names a file.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    startFolderScan(folder);
}

void MediaListPanel::startFolderScan(const QString &folder)
{
    m_scan->start(folder);
    // updateButtons() asks whether the scan is running, so it has to come after the start.
    updateButtons();
}

bool MediaListPanel::isScanning() const
{
    return m_scan->isRunning();
}

void MediaListPanel::stopScan()
{
    m_scan->stop();
}

int MediaListPanel::addDropped(const QMimeData *mime)
{
    if (!mime)
        return 0;
    QStringList pieces;
    // URLs win over text, since a drag of files often carries both. URLs that are not local files
    // are skipped, and the text is not tried in their place.
    if (mime->hasUrls()) {
        for (const QUrl &url : mime->urls()) {
            if (url.isLocalFile())
                pieces << QDir::toNativeSeparators(url.toLocalFile());
        }
    } else if (mime->hasText()) {
        pieces = ListRules::splitDroppedText(mime->text());
    }
    return addPaths(pieces);
}

// Keeps only paths that pass as video and hands them to the model in the given order. The result
// counts the paths handed over, so 3 videos among 5 paths give 3, and 0 means that nothing fitted.
int MediaListPanel::addPaths(const QStringList &paths)
{
    QStringList taken;
    for (const QString &path : paths) {
        if (ListRules::isVideoPath(path))
            taken << path;
    }
    m_model->appendRows(taken);
    return int(taken.size());
}

void MediaListPanel::selectAll()
{
    m_view->selectAll();
    // A click on the button may have taken the focus; giving it back to the view lets the list's
    // keys work at once.
    m_view->setFocus();
}

void MediaListPanel::invertSelection()
{
    // An empty list has no last row: the lower corner would be row -1, an invalid index.
    if (m_model->count() > 0) {
        const QItemSelection all(m_model->index(0, 0),
                                 m_model->index(m_model->count() - 1, m_model->columnCount() - 1));
        // Toggles whole rows in one step. Of rows 0 to 4 with 1 and 3 selected, this leaves 0, 2
        // and 4.
        m_view->selectionModel()->select(all, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    }
    m_view->setFocus();
}

void MediaListPanel::deleteSelected()
{
    if (m_locked || m_deleting)
        return;
    // Guards against a second deletion starting while this one is under way, and greys the buttons
    // accordingly.
    m_deleting = true;
    updateButtons();
    // Read before the selection is emptied, or there would be no rows left to remove.
    const QList<int> rows = selectedRows();
    // Emptying the selection first spares the selection model from following every removed block.
    m_view->selectionModel()->clearSelection();
    m_model->removeRowSet(rows);
    m_deleting = false;
    updateButtons();
}

void MediaListPanel::clear()
{
    // Takes no notice of the lock, so a caller tests it beforehand, as menuClear() does.
    m_model->clear();
}

// Returns null for a row without a log file. The window is named after the source's file name, or
// after the whole source when no file name can be taken from it.
LogWindow *MediaListPanel::showLog(int row)
{
    const QString file = m_model->logFile(row);
    if (file.isEmpty())
        return nullptr;
    const QString source = m_model->text(row, 1);
    const QString name = PathUtils::fileNameOf(source);
    return LogWindow::open(file, name.isEmpty() ? source : name, window());
}

void MediaListPanel::menuDelete()
{
    // deleteSelected() would return without a word in a locked list, so the lock is tested here
    // first to tell the user why nothing is deleted.
    if (m_locked)
        showMessage(MediaListProfile::of(m_kind).lockedDeleteMessage);
    else
        deleteSelected();
}

void MediaListPanel::menuClear()
{
    if (m_locked)
        showMessage(MediaListProfile::of(m_kind).lockedClearMessage);
    else
        clear();
}

void MediaListPanel::play()
{
    const QString source = m_model->text(currentRow(), 1);
    const QString player = m_context.settings.read(Settings::Section::Program, Settings::Key::WebPlayer,
                                                   Settings::Default::WebPlayer);
    // The source and the player from the settings together decide what is opened; an empty target
    // opens nothing.
    const QString target = ListRules::playTarget(source, player);
    if (!target.isEmpty())
        Shell::open(m_hooks, target);
}

void MediaListPanel::openFolder()
{
    const QString folder = ListRules::folderTarget(m_model->text(currentRow(), 1));
    if (!folder.isEmpty())
        Shell::open(m_hooks, folder);
}

// A selection consists of ranges in no fixed order, and one row can lie in several of them.
// Sorting and removing repeats gives each row once in rising order: ranges 5 to 6 and 1 to 2
// become 1, 2, 5, 6. deleteSelected() passes this list to the model.
QList<int> MediaListPanel::selectedRows() const
{
    QList<int> rows;
    const QItemSelection selection = m_view->selectionModel()->selection();
    for (const QItemSelectionRange &range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows << row;
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int MediaListPanel::currentRow() const
{
    return RowSelection::lowest(m_view);
}

bool MediaListPanel::isRowSelected(int row) const
{
    return m_view->selectionModel()->isRowSelected(row, {});
}

void MediaListPanel::setRowSelected(int row, bool selected)
{
    RowSelection::set(m_view, row, selected);
}

void MediaListPanel::scrollToRow(int row)
{
    // A row outside the list, such as -1, is ignored.
    if (row >= 0 && row < m_model->count())
        m_view->scrollTo(m_model->index(row, 0));
}

// Handles key presses of the view and drag, drop and mouse events of its viewport. Returning true
// keeps an event from the widget it was meant for; false lets it go on.
bool MediaListPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress && MediaListProfile::of(m_kind).hasKeys) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only plain Ctrl+A is taken; with Shift held as well the key goes on to the view.
        if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            selectAll();
            return true;
        }
        // The key is not swallowed, so the view also gets it after the rows are gone.
        if (key->key() == Qt::Key_Delete)
            deleteSelected();
        return false;
    }
    if (watched != m_view->viewport())
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (drag->mimeData()->hasUrls() || drag->mimeData()->hasText()) {
            // Asks for a copy, so the source of the drag does not treat it as a move and remove
            // its files. The drop below sets the same action.
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        }
        // The view never sees these events, not even for data that is not accepted.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        addDropped(drop->mimeData());
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        return true;
    }
    case QEvent::MouseButtonDblClick:
        play();
        return true;
    default:
        // Other viewport events, such as mouse presses and moves, are offered to the drag
        // controller where there is one, and its answer decides whether the view still gets them.
        return m_drag && m_drag->handle(event);
    }
}
