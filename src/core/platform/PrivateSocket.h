#pragma once

#include <QString>
#include <QtGlobal>

// Where a local socket that only this user may reach lies. Here: a path in the user's runtime
// folder ($XDG_RUNTIME_DIR) when that is a folder of the user's that no one else may enter; else a
// name in the abstract namespace, which leaves no file behind but which every local user may take
// or reach, so each side checks the other's user (peerIsThisUser). On Windows the name itself (a
// named pipe the server makes for its user alone).
namespace PrivateSocket
{

struct Address {
    QString name; // what the server listens on and the client connects to
    bool abstract = false;
};

// `key`: the socket's name, without a folder. `runtimeFolder`: the user's runtime folder as the
// environment gives it (empty: none).
Address addressFor(const QString &key, const QString &runtimeFolder);
Address addressFor(const QString &key);

// A folder that exists, belongs to this user and that no other user may enter or write.
bool isPrivateFolder(const QString &folder);

// Whether the process at the other end of the connected local socket `descriptor` runs as this
// user. False when that cannot be told.
bool peerIsThisUser(qintptr descriptor);

} // namespace PrivateSocket
