#include "gui/streams/ClipboardWatch.h"

#include "core/streams/StreamAddresses.h"
#include "gui/streams/PlainTextMirror.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QThread>

namespace
{
constexpr int kPeriodMs = 100;
// Time for one slice of the append; the layout and paint of the new lines take a little more after
// it, and the window's events get their turn between slices.
constexpr int kSliceMs = 4;
constexpr int kLinesPerStep = 32;
} // namespace

// What one tick hands to its worker and gets back. The worker writes `batch` only; the window
// thread reads it after the worker has finished.
struct ClipboardWatch::PickUp {
    QString clipboard;
    QString box;
    quint64 boxRevision = 0;
    QString batch;
};

ClipboardWatch::ClipboardWatch(QPlainTextEdit *box, const PlainTextMirror &boxText, QObject *parent)
    : QObject(parent), m_box(box), m_boxText(boxText)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ClipboardWatch::tick);
}

ClipboardWatch::~ClipboardWatch()
{
    stop();
}

void ClipboardWatch::setOn(bool on)
{
    m_on = on;
    const bool busy = m_worker || !m_pending.isEmpty();
    if (on && !busy)
        m_timer.start(kPeriodMs);
    else if (!on)
        m_timer.stop();
}

void ClipboardWatch::stop()
{
    m_on = false;
    m_timer.stop();
    m_pending.clear();
    m_pendingAt = 0;
    endWorker();
}

void ClipboardWatch::tick()
{
    const QString clipboard = QGuiApplication::clipboard()->text();
    // Most ticks see no playlist at all; they end here. (TABs are deleted before the search, so
    // a text with one might still spell the mark.)
    if (!clipboard.contains(QLatin1String(".m3u8"), Qt::CaseInsensitive) &&
        !clipboard.contains(QLatin1Char('\t'))) {
        endTick();
        return;
    }
    if (m_hasFruitless && m_fruitlessRevision == m_boxText.revision() && clipboard == m_fruitlessClipboard) {
        endTick();
        return;
    }
    auto pickUp = std::make_shared<PickUp>();
    pickUp->clipboard = clipboard;
    pickUp->box = m_boxText.text();
    pickUp->boxRevision = m_boxText.revision();
    m_pickUp = pickUp;
    m_worker = QThread::create([pickUp] {
        QThread *self = QThread::currentThread();
        pickUp->batch = StreamAddresses::pickUpBatch(pickUp->clipboard, pickUp->box,
                                                     [self] { return self->isInterruptionRequested(); });
    });
    connect(m_worker, &QThread::finished, this, &ClipboardWatch::pickUpDone);
    m_worker->start();
}

void ClipboardWatch::pickUpDone()
{
    if (!m_worker)
        return; // stopped meanwhile
    endWorker();
    const std::shared_ptr<PickUp> pickUp = std::move(m_pickUp);
    // Typed into meanwhile: the search saw an older box; the next tick searches again.
    if (pickUp->boxRevision != m_boxText.revision()) {
        endTick();
        return;
    }
    if (pickUp->batch.isEmpty()) {
        m_hasFruitless = true;
        m_fruitlessClipboard = pickUp->clipboard;
        m_fruitlessRevision = pickUp->boxRevision;
        endTick();
        return;
    }
    // Something new was copied meanwhile: emptying the clipboard now would lose it.
    if (QGuiApplication::clipboard()->text() != pickUp->clipboard) {
        endTick();
        return;
    }
    m_pending = pickUp->batch;
    m_pendingAt = 0;
    appendSlice();
}

void ClipboardWatch::appendSlice()
{
    if (m_pending.isEmpty())
        return; // stopped meanwhile
    QElapsedTimer slice;
    slice.start();
    QTextCursor end(m_box->document());
    while (m_pendingAt < m_pending.size() && slice.elapsed() < kSliceMs) {
        qsizetype stepEnd = m_pendingAt;
        for (int line = 0; line < kLinesPerStep && stepEnd < m_pending.size(); ++line) {
            const qsizetype lf = m_pending.indexOf(QLatin1Char('\n'), stepEnd);
            stepEnd = lf < 0 ? m_pending.size() : lf + 1;
        }
        end.movePosition(QTextCursor::End);
        end.insertText(m_pending.mid(m_pendingAt, stepEnd - m_pendingAt));
        m_pendingAt = stepEnd;
    }
    // Scrolling to the end lays out and paints a new stretch of the box: a turn of its own.
    QTimer::singleShot(0, this,
                       m_pendingAt < m_pending.size() ? &ClipboardWatch::appendSlice
                                                      : &ClipboardWatch::finishAppend);
}

void ClipboardWatch::finishAppend()
{
    if (m_pending.isEmpty())
        return; // stopped meanwhile
    m_pending.clear();
    m_pendingAt = 0;
    m_box->moveCursor(QTextCursor::End);
    m_box->ensureCursorVisible();
    QGuiApplication::clipboard()->clear();
    endTick();
}

void ClipboardWatch::endTick()
{
    if (m_on)
        m_timer.start(kPeriodMs);
    emit tickDone();
}

void ClipboardWatch::endWorker()
{
    if (!m_worker)
        return;
    m_worker->requestInterruption();
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
}
