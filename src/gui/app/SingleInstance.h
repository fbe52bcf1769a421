#pragma once

#include "core/platform/PrivateSocket.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

// One window per run directory. The first start takes a lock file in the program's data folder
// and listens on a local socket named after that folder, which only this user can reach (in the
// user's runtime folder, see PrivateSocket); a later start finds the lock taken, hands its files to
// the running window over the socket and ends, and the running window takes them (it comes to the
// front and adds them, at once or as soon as its list can) or says it cannot, which the later
// start then tells. A lock whose process is gone (killed, crashed) is taken over, and so is the
// socket it left. Lives on the window's thread.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString &dataFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    enum class Start {
        First,          // this process runs the window
        HandedOver,     // the running window took the files and comes to the front
        Refused,        // the running window cannot take them (it is ending)
        AlreadyRunning, // another process holds the lock but cannot be reached
    };
    // Takes the lock, or hands `files` to the process that holds it. Waits at most a few seconds
    // for a window that is still starting to answer.
    Start start(const QStringList &files);
    // The first start listens for later ones: false when the socket could not be had, and later
    // starts then find the window unreachable.
    bool isListening() const;

    // What takes a later start's files (possibly none) and says whether it took them. Until one is
    // set, a later start is told its files were not taken.
    using Receiver = std::function<bool(const QStringList &files)>;
    void setReceiver(Receiver receiver) { m_receiver = std::move(receiver); }

    // The local socket's name for a data folder: the same for every spelling of the folder.
    static QString serverName(const QString &dataFolder);
    // Where that socket lies (PrivateSocket::addressFor).
    static PrivateSocket::Address addressOf(const QString &dataFolder);

private:
    Start handOver(const QStringList &files) const;
    void readRequest();

    const QString m_dataFolder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    Receiver m_receiver;
};
