#pragma once

#include "core/platform/SystemFonts.h"

#include <QObject>

class QThread;

// Lists the system's fonts and finds its font for Chinese text on a worker thread, and hands both
// to the window thread in one step (listed()). The worker is never waited for while the program
// runs; destroying the object waits for it, so it never outlives the window.
class FontListFill : public QObject
{
    Q_OBJECT

public:
    explicit FontListFill(QObject *parent = nullptr);
    ~FontListFill() override;

    void start();
    bool isDone() const { return m_done; }
    // Valid once listed() was emitted.
    const QList<Platform::FontFile> &fonts() const { return m_fonts; }
    // The system's font for Chinese text (Platform::chineseFontFile()); valid with fonts().
    const QString &chineseFontFile() const { return m_chineseFontFile; }

signals:
    void listed();

private:
    QThread *m_thread = nullptr;
    QList<Platform::FontFile> m_fonts;
    QString m_chineseFontFile;
    bool m_done = false;
};
