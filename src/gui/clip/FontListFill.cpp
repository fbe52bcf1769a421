#include "gui/clip/FontListFill.h"

#include <QThread>

FontListFill::FontListFill(QObject *parent) : QObject(parent) {}

FontListFill::~FontListFill()
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

void FontListFill::start()
{
    if (m_thread)
        return;
    // The worker writes m_fonts and m_chineseFontFile only; the window thread reads them after
    // finished() arrives through its event queue.
    m_thread = QThread::create([this] {
        m_fonts = Platform::systemFonts();
        m_chineseFontFile = Platform::chineseFontFile();
    });
    connect(m_thread, &QThread::finished, this, [this] {
        m_done = true;
        emit listed();
    });
    m_thread->start(QThread::LowPriority);
}
