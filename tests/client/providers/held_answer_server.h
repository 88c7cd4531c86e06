#pragma once

// An HTTP server on 127.0.0.1 that keeps every request waiting until the test answers it, so a
// test can make answers arrive in the order it chooses (an earlier request answered last).
// It runs in the test's own thread: requests arrive while the test waits with QTRY_ / awaitTask.

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

class HeldAnswerServer
{
public:
    struct Held {
        QUrl target; // path and query, e.g. "/api/transactions/3?page=1&per_page=60"
        QPointer<QTcpSocket> socket;
    };

    HeldAnswerServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    QString baseUrl() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }

    // The requests received so far, answered or not, in arrival order.
    int count() const { return int(m_held.size()); }
    QUrlQuery query(int index) const { return QUrlQuery(m_held.at(index).target); }

    // Answers the request at index with status 200 and body.
    void answer(int index, const QByteArray &body)
    {
        QTcpSocket *socket = m_held.at(index).socket;
        if (!socket)
            return;
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            QObject::connect(
                socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    // Requests without body (GET): complete once the blank line after the headers has come.
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        m_held.append({ QUrl(QString::fromLatin1(requestLine.value(1))), socket });
        buffer = buffer.mid(end + 4);
    }

    QTcpServer m_server;
    QList<Held> m_held;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
