#pragma once

#include <QWidget>

class IniFile;
class QCheckBox;
class QComboBox;
class QRadioButton;

// The merge options of the tab "合并视频": "添加转场特效：" with the transition box ("随机特效"
// and the 31 transitions; enabled only while the box is ticked) and the title choice
// "以原视频１为新标题" / "以原视频２为新标题". Restores them from the settings file when built and
// writes each one when the user changes it ("zctx", "zctx1", "hbtitle" of "批量剪辑视频").
// Window thread only.
class MergeOptionsGroup : public QWidget
{
    Q_OBJECT

public:
    explicit MergeOptionsGroup(const IniFile &settings, QWidget *parent = nullptr);

    bool transitionOn() const;
    // 0 "随机特效", 1..31 a transition; -1 when nothing is selected.
    int transitionIndex() const;
    bool titleFromFirst() const;

    QCheckBox *transitionBox() const { return m_transition; }
    QComboBox *transitionList() const { return m_list; }
    QRadioButton *titleFromFirstButton() const { return m_titleFirst; }
    QRadioButton *titleFromSecondButton() const { return m_titleSecond; }

signals:
    // Any of the three options changed, by the user or by code.
    void changed();

private:
    void load();
    void writeTransition();

    const IniFile &m_settings;
    QCheckBox *m_transition;
    QComboBox *m_list;
    QRadioButton *m_titleFirst;
    QRadioButton *m_titleSecond;
};
