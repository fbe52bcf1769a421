#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// An item's log in a window of its own: the text, read-only, in a fixed-width font and unwrapped
// (the commands are lines to paste), with a button that copies it all and one that closes the
// window. Not modal; it goes when it is closed. Window thread.
class LogWindow : public QDialog
{
    Q_OBJECT

public:
    LogWindow(const QString &title, const QString &text, QWidget *parent = nullptr);

    QPlainTextEdit *textView() const { return m_text; }
    QPushButton *copyButton() const { return m_copy; }

    // Opens the log file `path` of the row named `item`; a log that is gone says so instead.
    static LogWindow *open(const QString &path, const QString &item, QWidget *parent);

private:
    QPlainTextEdit *m_text;
    QPushButton *m_copy;
};
