#pragma once

#include <QString>

// Which process a process id names on this machine, so that a record of "host, process" can be
// judged without waiting for a lease: a machine that restarted since, or a process id that is
// free or taken by a later process, means the process that wrote the record is gone.
namespace ProcessIdentity
{

// This start of the machine (Linux: its boot id); empty where it cannot be told.
QString bootId();

// A stamp of the process that has `pid` now, different for a later process that reuses the id
// (Linux and Windows: its start time); "running" where only its existence can be told; empty
// when no process has the id.
QString stampOf(qint64 pid);

} // namespace ProcessIdentity
