/*
 * Takes the text of the address box, lets a worker thread turn it into list rows and replaces the
 * list's contents with them. The OK button starts the worker, its finished signal brings control
 * back to the window thread, and accepting the dialog then ends in done(), which cleans the worker
 * up. A non-null worker pointer marks a transfer in progress. The clipboard watch fills the same
 * box and is stopped on each way out.
 */
#include "gui/streams/StreamAddressDialog.h"

#include "core/lists/MediaListModel.h"
#include "core/streams/StreamAddresses.h"
#include "gui/streams/ClipboardWatch.h"
#include "gui/streams/PlainTextMirror.h"
#include "gui/streams/StreamTexts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace
{
constexpr int kSourceColumn = 1;
} // namespace

// The members are built in the order of their declaration: the mirror needs the box's document,
// and the watch needs both the box and the mirror.
StreamAddressDialog::StreamAddressDialog(MediaListModel &list, QWidget *parent)
    : QDialog(parent), m_list(list), m_autoPasteBox(new QCheckBox(StreamTexts::autoPaste())),
      m_clearButton(new QPushButton(StreamTexts::clearAll())), m_addressBox(new QPlainTextEdit),
      m_filterBox(new QCheckBox(StreamTexts::filterDuplicates())),
      m_okButton(new QPushButton(StreamTexts::ok())),
      m_boxText(new PlainTextMirror(m_addressBox->document(), this)),
      m_watch(new ClipboardWatch(m_addressBox, *m_boxText, this))
{
    setWindowTitle(StreamTexts::windowTitle());
    setModal(true);
    resize(971, 595);

    m_addressBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_addressBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_addressBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_filterBox->setChecked(true);
    // In a dialog, Enter would otherwise press one of these buttons.
    m_clearButton->setAutoDefault(false);
    m_okButton->setAutoDefault(false);
    m_okButton->setFixedSize(136, 48);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(StreamTexts::addressLabel()));
    top->addStretch();
    top->addWidget(m_autoPasteBox);
    top->addStretch();
    top->addWidget(m_clearButton);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_filterBox);
    bottom->addWidget(m_okButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_addressBox, 1);
    layout->addLayout(bottom);

    connect(m_autoPasteBox, &QCheckBox::clicked, m_watch, &ClipboardWatch::setOn);
    connect(m_clearButton, &QPushButton::clicked, m_addressBox, &QPlainTextEdit::clear);
    connect(m_okButton, &QPushButton::clicked, this, &StreamAddressDialog::startTransfer);
}

StreamAddressDialog::~StreamAddressDialog()
{
    // The dialog can be destroyed without done() having run. The worker writes into a member, so
    // it must have ended before the members go.
    m_watch->stop();
    endTransfer();
}

void StreamAddressDialog::done(int result)
{
    m_watch->stop();
    endTransfer();
    QDialog::done(result);
}

void StreamAddressDialog::startTransfer()
{
    // The worker gets its own copies of the text, the filter choice and the sources, so it touches
    // neither widgets nor the list. Sources are gathered only when duplicates are to be filtered.
    const QString boxText = m_boxText->text();
    if (m_worker || !StreamAddresses::canTransfer(boxText))
        return;

    const bool filter = m_filterBox->isChecked();
    QStringList sources;
    if (filter) {
        for (int row = 0; row < m_list.count(); ++row)
            sources += m_list.text(row, kSourceColumn);
    }
    m_worker = QThread::create([this, sources, boxText, filter] {
        QThread *self = QThread::currentThread();
        m_transferred = StreamAddresses::transferRows(sources, boxText, filter,
                                                      [self] { return self->isInterruptionRequested(); });
    });
    connect(m_worker, &QThread::finished, this, &StreamAddressDialog::finishTransfer);
    m_worker->start();
}

void StreamAddressDialog::finishTransfer()
{
    // The signal is queued from the worker, so it can arrive after endTransfer() has cancelled or
    // deleted it; the list must then stay as it was.
    if (!m_worker || m_worker->isInterruptionRequested())
        return;
    m_list.clear();
    m_list.appendRows(m_transferred);
    accept();
}

void StreamAddressDialog::endTransfer()
{
    if (!m_worker)
        return;
    // Deleting a QThread that still runs aborts the program, so ask it to end and wait first.
    // After a normal finish the wait returns at once.
    m_worker->requestInterruption();
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
}
