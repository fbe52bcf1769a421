#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <ctime>

// CPU milliseconds of the calling thread.
inline double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Longest gap between ticks of a 5 ms timer: how long the window's event loop was held up. Also
// the most CPU time the window's thread spent within one gap, which is what the program's own
// work costs there even when a loaded machine stretches the gaps.
class StallMeter : public QObject
{
public:
    StallMeter()
    {
        m_timer.setInterval(5);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_longest = std::max(m_longest, m_sinceTick.restart());
            const double cpu = threadCpuMs();
            m_longestCpu = std::max(m_longestCpu, cpu - m_cpuAtTick);
            m_cpuAtTick = cpu;
        });
    }
    void start()
    {
        m_longest = 0;
        m_longestCpu = 0;
        m_sinceTick.start();
        m_cpuAtTick = threadCpuMs();
        m_timer.start();
    }
    qint64 stop()
    {
        m_timer.stop();
        m_longestCpu = std::max(m_longestCpu, threadCpuMs() - m_cpuAtTick);
        return std::max(m_longest, m_sinceTick.elapsed());
    }
    // After stop(): the most CPU milliseconds between two ticks.
    double longestCpu() const { return m_longestCpu; }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
    double m_cpuAtTick = 0;
    double m_longestCpu = 0;
};
