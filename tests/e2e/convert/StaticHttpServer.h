#pragma once

#include <QObject>
#include <QString>
#include <QTcpServer>

// Serves the files of one folder over HTTP on 127.0.0.1 (GET only, one request per connection,
// 404 for a missing file). Runs on the thread that owns it, which must run an event loop.
class StaticHttpServer : public QObject
{
    Q_OBJECT

public:
    explicit StaticHttpServer(const QString &rootFolder, QObject *parent = nullptr);

    bool start();
    // "http://127.0.0.1:<port>/<relativePath>"
    QString url(const QString &relativePath) const;

private:
    void serve(class QTcpSocket *socket);

    QTcpServer m_server;
    QString m_root;
};
