#pragma once

#include "core/encoder/EncoderCommand.h"

#include <QString>
#include <QStringList>
#include <QVector>

// How one row of the conversion list becomes encoder commands: names, the output place, the
// case and its commands. Pure functions of their inputs (planRow also asks the file system
// whether the output would be the source itself).
namespace ConversionPlan
{

enum class Case { S1, S2, L1, L2, L3 };

struct SaveChoice {
    bool besideSource = false;
    QString folder; // the conversion save folder, used in folder mode and for playlist addresses
};

// Host rewrite of playlist addresses on one outside domain; both empty means no rewrite.
struct StreamHost {
    QString domain;
    QString label;
};

struct RowPlan {
    QString source; // the row text after the host rewrite
    QString baseName;
    QString sourceExtension; // as found, dot included; ".m3u8" for every playlist address
    bool isStream = false;
    QString outputBase;
    QString outputPath; // outputBase + "." + target extension
    QString tempPath;   // only for S1: outputBase + "tmp.mp4"
    Case kind = Case::L3;
    QVector<EncoderCommand> commands;
};

// The targets of the format group in the order of its buttons; the last one is also what an
// unknown choice falls back to.
const QStringList &targetExtensions();

// A row text naming a network playlist (compared case-sensitively, as the list intake does).
bool isStreamAddress(const QString &text);

QString rewriteStreamHost(const QString &text, const StreamHost &host);

// The file name after the last "\", "/" or ":" without its extension.
QString baseName(const QString &source);

QString sourceExtension(const QString &source);

// Output place without extension. Beside the source the name gets "_new"; playlist addresses
// have no folder of their own and then go to the save folder, still with "_new".
QString outputBase(const QString &source, const QString &baseName, const SaveChoice &save);

Case chooseCase(const QString &sourceExtension, const QString &targetExtension);

QVector<EncoderCommand> commands(Case kind, const QStringList &globalOptions, const QString &source,
                                 const QString &outputBase, const QString &targetExtension);

RowPlan planRow(const QString &rowText, const QString &targetExtension, const SaveChoice &save,
                const QStringList &globalOptions, const StreamHost &host = {});

} // namespace ConversionPlan
