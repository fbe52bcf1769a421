/*
 * Answers HTTP requests from a folder over loopback sockets. start() has to come before url() and
 * redirect(), since both build addresses from the port in use. Incoming data leads to serve(),
 * which gathers the request head, logs the path and then tries stalled paths, redirects and files
 * in that order.
 */
#include "StaticHttpServer.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>

StaticHttpServer::StaticHttpServer(const QString &rootFolder, QObject *parent)
    : QObject(parent), m_root(rootFolder)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // Several sockets may be waiting at one signal, so the queue is drained.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

bool StaticHttpServer::start()
{
    // With no port given, the system picks a free one.
    return m_server.listen(QHostAddress::LocalHost);
}

QString StaticHttpServer::url(const QString &relativePath) const
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(relativePath);
}

void StaticHttpServer::redirect(const QString &from, const QString &to)
{
    // The key has a leading slash because serve() looks paths up as they stand in the request
    // line.
    m_redirects.insert('/' + from.toUtf8(), url(to).toUtf8());
}

void StaticHttpServer::stall(const QString &relativePath)
{
    m_stalled << '/' + relativePath.toUtf8();
}

void StaticHttpServer::serve(QTcpSocket *socket)
{
    // A request head may arrive in pieces; the part read so far is kept on the socket until the
    // blank line comes.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    if (!request.contains("\r\n\r\n")) {
        socket->setProperty("request", request);
        return;
    }
    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    QByteArray path = line.value(1);
    // "/a.zip?x=1" is logged and looked up as "/a.zip".
    path = path.left(path.indexOf('?') < 0 ? path.size() : path.indexOf('?'));
    m_requests << QString::fromUtf8(path);

    if (m_stalled.contains(path)) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\npartial");
        return;
    }
    if (m_redirects.contains(path)) {
        socket->write("HTTP/1.1 302 Found\r\nLocation: " + m_redirects.value(path) +
                      "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    QFile file(QDir(m_root).filePath(QString::fromUtf8(path).mid(1)));
    QByteArray body;
    QByteArray status = "404 Not Found";
    // Another method, a path holding ".." or a file that cannot be opened keeps the 404 and the
    // empty body.
    if (line.value(0) == "GET" && !path.contains("..") && file.open(QIODevice::ReadOnly)) {
        body = file.readAll();
        status = "200 OK";
    }
    socket->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                  "\r\nConnection: close\r\n\r\n" + body);
    // Closing waits until the pending bytes are written, so the body is not cut off.
    socket->disconnectFromHost();
}
