#pragma once

#include <QMutex>
#include <QObject>
#include <QVector>
#include <functional>

class QThread;

// Runs work(row) once for every row 0 … count-1 on up to `parallel` worker threads at once;
// rows start in ascending order, each as soon as a worker is free. Lives on the thread that
// creates it, which must run an event loop for finished(). work() runs on the workers.
class RowPool : public QObject
{
    Q_OBJECT

public:
    RowPool(int count, int parallel, std::function<void(int row)> work, QObject *parent = nullptr);
    // Waits for the workers.
    ~RowPool() override;

    void start();
    // No row starts after this; the rows already running go on. Safe from any thread.
    void stopStarting();

signals:
    // Every worker has ended.
    void finished();

private:
    // The next row to run, or -1 when there is none or no row may start any more.
    int takeRow();
    void workerEnded();

    const int m_count;
    const std::function<void(int)> m_work;
    QMutex m_mutex;
    int m_next = 0;
    bool m_stop = false;
    QVector<QThread *> m_workers;
    int m_running = 0;
};
