#include "gui/streams/StreamAddressDialog.h"

#include "core/lists/MediaListModel.h"
#include "core/streams/StreamAddresses.h"
#include "gui/streams/StreamTexts.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace
{
constexpr int kWatchPeriodMs = 100;
constexpr int kSourceColumn = 1;
} // namespace

StreamAddressDialog::StreamAddressDialog(MediaListModel &list, QWidget *parent)
    : QDialog(parent), m_list(list), m_autoPasteBox(new QCheckBox(StreamTexts::autoPaste())),
      m_clearButton(new QPushButton(StreamTexts::clearAll())), m_addressBox(new QPlainTextEdit),
      m_filterBox(new QCheckBox(StreamTexts::filterDuplicates())),
      m_okButton(new QPushButton(StreamTexts::ok()))
{
    setWindowTitle(StreamTexts::windowTitle());
    setModal(true);
    resize(971, 595);

    m_addressBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_addressBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_addressBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_filterBox->setChecked(true);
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

    m_watch.setSingleShot(true);
    connect(&m_watch, &QTimer::timeout, this, &StreamAddressDialog::watchClipboard);
    connect(m_autoPasteBox, &QCheckBox::clicked, this, &StreamAddressDialog::setWatching);
    connect(m_clearButton, &QPushButton::clicked, m_addressBox, &QPlainTextEdit::clear);
    connect(m_okButton, &QPushButton::clicked, this, &StreamAddressDialog::startTransfer);
}

StreamAddressDialog::~StreamAddressDialog()
{
    endTransfer();
}

void StreamAddressDialog::done(int result)
{
    m_watch.stop();
    endTransfer();
    QDialog::done(result);
}

void StreamAddressDialog::setWatching(bool on)
{
    if (on)
        m_watch.start(kWatchPeriodMs);
    else
        m_watch.stop();
}

void StreamAddressDialog::watchClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QString batch = StreamAddresses::pickUpBatch(clipboard->text(), m_addressBox->toPlainText());
    if (!batch.isEmpty()) {
        // Appended as it stands: a last line without a line break gets the batch glued to it.
        m_addressBox->moveCursor(QTextCursor::End);
        m_addressBox->insertPlainText(batch);
        m_addressBox->ensureCursorVisible();
        clipboard->clear();
    }
    if (m_autoPasteBox->isChecked())
        m_watch.start(kWatchPeriodMs);
}

void StreamAddressDialog::startTransfer()
{
    const QString boxText = m_addressBox->toPlainText();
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
    m_worker->requestInterruption();
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
}
