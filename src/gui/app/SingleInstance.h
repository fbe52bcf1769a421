#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLockFile;

// One window per run directory. The first start takes a lock file in the program's data folder
// and listens on a local socket named after that folder; a later start finds the lock taken,
// hands its files to the running window over the socket and ends, and the running window comes
// to the front with those files added. A lock whose process is gone (killed, crashed) is taken
// over. Lives on the window's thread.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString &dataFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    enum class Start {
        First,          // this process runs the window
        HandedOver,     // the running window got the files and comes to the front
        AlreadyRunning, // another process holds the lock but cannot be reached
    };
    // Takes the lock, or hands `files` to the process that holds it. Waits at most a few seconds
    // for a window that is still starting to answer.
    Start start(const QStringList &files);

    // The local socket's name for a data folder: the same for every spelling of the folder.
    static QString serverName(const QString &dataFolder);

signals:
    // A later start asked for the window, with the files it was given (possibly none).
    void activationRequested(const QStringList &files);

private:
    bool handOver(const QStringList &files) const;
    void readRequest();

    const QString m_dataFolder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
