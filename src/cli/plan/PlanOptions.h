#pragma once

#include "cli/CliOptions.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The command lines of korimbo-cli's plan, run and status, read into plain values. Reading only,
// like CliOptions: nothing here looks at the file system.
namespace PlanOptions
{

struct Plan {
    QStringList roots;      // "NAME=DIR", as given
    CliOptions::Parsed job; // the convert or merge line, read by that command's own rules
};

struct Run : CliOptions::Run {
    QString plan;
    QString state; // empty: beside the plan
    QStringList roots;
    QVector<int> items; // --item, in order
    int from = -1;      // --items A-B
    int to = -1;
    int worker = -1; // --worker K/M
    int workers = 0;
    int leaseSeconds = 60;
    int jobs = 1;

    // The items chosen among `count`, in index order; all of them when none was named. Empty with
    // `error` set when one is out of range.
    QVector<int> selected(int count, QString &error) const;
};

struct Status {
    QString plan;
    QString state;
    bool json = false;
};

enum class Action { Plan, Run, Status, Help, UsageError };

struct Parsed {
    Action action = Action::UsageError;
    QString text;  // Help: the help. UsageError: the reason.
    QString usage; // UsageError and Run: the command whose help a usage error points to ("run")
    Plan plan;
    Run run;
    Status status;
};

// Whether the command line is one of these commands ("plan", "run" or "status" first).
bool handles(const QStringList &arguments);
// arguments: as the program got them, the program name first.
Parsed parse(const QStringList &arguments);

} // namespace PlanOptions
