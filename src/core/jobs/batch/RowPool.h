#pragma once

#include <QMutex>
#include <functional>

// Runs work(row) once for every row 0 … count-1 on up to `parallel` threads at once: the calling
// thread and, beside it, threads of the pool's own. Rows start in ascending order, each as soon
// as a thread is free. run() blocks until every started row is over.
class RowPool
{
public:
    // mayStart: asked before every row; no row starts once it says no (optional). taken: told of
    // each row as it is handed to a thread, before its work, in ascending order (optional). Both
    // are called under the pool's lock, one at a time.
    RowPool(int count, int parallel, std::function<void(int row)> work, std::function<bool()> mayStart = {},
            std::function<void(int row)> taken = {});

    void run();
    // No row starts after this; the rows already running go on. Safe from any thread.
    void stopStarting();

private:
    // The next row to run, or -1 when there is none or no row may start any more.
    int takeRow();
    void work();

    const int m_count;
    const int m_parallel;
    const std::function<void(int)> m_work;
    const std::function<bool()> m_mayStart;
    const std::function<void(int)> m_taken;
    QMutex m_mutex;
    int m_next = 0;
    bool m_stop = false;
};
