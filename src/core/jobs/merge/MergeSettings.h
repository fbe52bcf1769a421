#pragma once

#include <QMutex>
#include <QString>

// The options a running merge reads again for every new video: where it goes, whose name
// becomes its title, and the transition. The window (or a command line) writes them whenever
// the user changes a control; the job thread reads a consistent snapshot.
class MergeSettings
{
public:
    struct Values {
        QString folder;             // absolute save folder
        bool titleFromFirst = true; // "以原视频１为新标题", else "以原视频２为新标题"
        bool transition = true;     // "添加转场特效："
        int transitionIndex = 0;    // the transition box: 0 random, 1..31 a table entry
    };

    Values values() const;
    void setValues(const Values &values);
    // An empty folder text leaves the previous folder in effect.
    void setFolder(const QString &folder);
    void setTitleFromFirst(bool first);
    void setTransition(bool on);
    void setTransitionIndex(int index);

private:
    mutable QMutex m_mutex;
    Values m_values;
};
