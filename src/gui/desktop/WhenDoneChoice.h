#pragma once

#include "core/jobs/batch/WhenDone.h"

#include <QWidget>

class IniFile;
class QComboBox;

// "完成后" and its drop-down list beside "同时处理": what the window does once a batch is done,
// read from the settings file when made and written there at every choice. Window thread only.
class WhenDoneChoice : public QWidget
{
    Q_OBJECT

public:
    explicit WhenDoneChoice(const IniFile &settings, QWidget *parent = nullptr);

    WhenDone::Action action() const;
    QComboBox *box() const { return m_box; }

private:
    const IniFile &m_settings;
    QComboBox *m_box;
};
