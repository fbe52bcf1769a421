#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

// Serves the files of one folder over HTTP on 127.0.0.1 (GET only, one request per connection,
// 404 for a missing file). A path can instead answer with a redirect, or stall: send its
// headers and a few bytes and then nothing more. Records the path of every request. Runs on the
// thread that owns it, which must run an event loop.
class StaticHttpServer : public QObject
{
    Q_OBJECT

public:
    explicit StaticHttpServer(const QString &rootFolder, QObject *parent = nullptr);

    bool start();
    // "http://127.0.0.1:<port>/<relativePath>"
    QString url(const QString &relativePath) const;

    // GET /<from> answers "302 Found" with the address of <to>.
    void redirect(const QString &from, const QString &to);
    // GET /<relativePath> never completes.
    void stall(const QString &relativePath);

    // "/<relativePath>" of every request so far, in arrival order.
    QStringList requests() const { return m_requests; }

private:
    void serve(class QTcpSocket *socket);

    QTcpServer m_server;
    QString m_root;
    QStringList m_requests;
    QHash<QByteArray, QByteArray> m_redirects;
    QList<QByteArray> m_stalled;
};
