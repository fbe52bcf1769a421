#pragma once

#include <QDialog>
#include <QStringList>

class ClipboardWatch;
class MediaListModel;
class PlainTextMirror;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QThread;

// The window that collects playlist addresses, typed, pasted or picked up from the clipboard,
// and rebuilds the conversion list from them. Opened modal, so the list cannot change while it
// is open. The transfer is worked out on a worker thread so that a box of many thousand
// addresses does not freeze the window; the list is rebuilt in one go on the window thread when
// it is done, and closing the window meanwhile ends it and leaves the list as it was.
class StreamAddressDialog : public QDialog
{
    Q_OBJECT

public:
    explicit StreamAddressDialog(MediaListModel &list, QWidget *parent = nullptr);
    ~StreamAddressDialog() override;

    QCheckBox *autoPasteBox() const { return m_autoPasteBox; }
    QPushButton *clearButton() const { return m_clearButton; }
    QPlainTextEdit *addressBox() const { return m_addressBox; }
    QCheckBox *filterBox() const { return m_filterBox; }
    QPushButton *okButton() const { return m_okButton; }

    void done(int result) override;

    ClipboardWatch *clipboardWatch() const { return m_watch; }
    // The address box text, kept up to date without walking the document.
    const PlainTextMirror &boxText() const { return *m_boxText; }

private:
    void startTransfer();
    void finishTransfer();
    void endTransfer();

    MediaListModel &m_list;
    QCheckBox *m_autoPasteBox;
    QPushButton *m_clearButton;
    QPlainTextEdit *m_addressBox;
    QCheckBox *m_filterBox;
    QPushButton *m_okButton;
    PlainTextMirror *m_boxText;
    ClipboardWatch *m_watch;
    QThread *m_worker = nullptr;
    // Written by the worker only; read here once the worker has finished.
    QStringList m_transferred;
};
