#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class PlainTextMirror;
class QPlainTextEdit;
class QThread;

// The clipboard watch of the address window: while it is on, every 100 ms it picks up the
// playlist addresses on the clipboard that are not in the box yet, appends them to the box and
// empties the clipboard. Ticks never overlap: the next one is armed when the last one is done.
//
// The window thread only reads the clipboard and hands it with the box text to a worker thread,
// which finds the addresses; the batch is then appended in slices of a few milliseconds. So no
// tick holds the window up noticeably, whatever the size of the clipboard or of the box.
class ClipboardWatch : public QObject
{
    Q_OBJECT

public:
    ClipboardWatch(QPlainTextEdit *box, const PlainTextMirror &boxText, QObject *parent = nullptr);
    ~ClipboardWatch() override;

    // Off: the tick in progress still ends (its batch is appended), no next tick is armed.
    void setOn(bool on);
    bool isOn() const { return m_on; }
    // Stops at once and waits for the worker; a batch not appended yet is dropped.
    void stop();

signals:
    // A tick has ended, with or without a batch (for tests and measurements).
    void tickDone();

private:
    struct PickUp;

    void tick();
    void pickUpDone();
    void appendSlice();
    void finishAppend();
    void endTick();
    void endWorker();

    QPlainTextEdit *m_box;
    const PlainTextMirror &m_boxText;
    QTimer m_timer;
    bool m_on = false;
    QThread *m_worker = nullptr;
    std::shared_ptr<PickUp> m_pickUp;
    // What a tick found nothing in: the same clipboard with the same box is not searched again.
    QString m_fruitlessClipboard;
    quint64 m_fruitlessRevision = 0;
    bool m_hasFruitless = false;
    // The batch being appended and how far.
    QString m_pending;
    qsizetype m_pendingAt = 0;
};
