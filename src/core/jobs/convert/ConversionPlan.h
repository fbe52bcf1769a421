#pragma once

#include "core/encoder/EncoderCommand.h"
#include "core/jobs/convert/TrackPlan.h"

#include <QString>
#include <QStringList>
#include <QVector>

// How one row of the conversion list becomes encoder commands: names, the output place, the
// case and its commands. Pure functions of their inputs. The output named here is the one the
// row wants; ConversionBatchPlan makes it unique within the batch.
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
    int row = -1;
    QString source; // the row text after the host rewrite (a relative path made absolute)
    QString baseName;
    QString sourceExtension; // as found, dot included; ".m3u8" for every playlist address
    bool isStream = false;
    QString wantedOutput; // the output before the batch made it unique
    QString outputBase;   // empty when the row has no folder to write into
    QString outputPath;   // outputBase + "." + target extension
    QString tempPath;     // only for S1: outputBase + "tmp.mp4"
    Case kind = Case::L3;
    QVector<EncoderCommand> commands; // as written for the final names
};

// The targets of the format group in the order of its buttons; the last one is also what an
// unknown choice falls back to.
const QStringList &targetExtensions();

// A row text that is a network address ("http://…", any "scheme://"), as opposed to a local
// path; a local playlist file ("/v/list.m3u8") is a file like any other.
bool isStreamAddress(const QString &text);

// Whether the row's source is a playlist (an address, or a local ".m3u8" file): such a source is
// never deleted.
bool isPlaylist(const RowPlan &plan);

// FFmpeg's output format name for a target extension ("mkv" → "matroska").
QString muxerName(const QString &targetExtension);

// The save folder as an absolute path: blanks trimmed, a relative folder taken from `base`.
// Empty when the text is blank.
QString resolveSaveFolder(const QString &text, const QString &base);

// Whether outputs need the save folder: in folder mode always, beside the source for addresses.
bool needsSaveFolder(bool saveBesideSource, const QStringList &rows);

QString rewriteStreamHost(const QString &text, const StreamHost &host);

// The file name without its extension, cut at this system's separators (PathUtils::baseNameOf).
QString baseName(const QString &source);

QString sourceExtension(const QString &source);

// Output place without extension. Beside the source the name gets "_new"; playlist addresses
// have no folder of their own and then go to the save folder, still with "_new".
QString outputBase(const QString &source, const QString &baseName, const SaveChoice &save);

Case chooseCase(const QString &sourceExtension, const QString &targetExtension);

QVector<EncoderCommand> commands(Case kind, const QStringList &globalOptions, const QString &source,
                                 const QString &outputBase, const QString &targetExtension);

// Whether the case copies the source's video stream (L1, L3).
bool copiesVideo(Case kind);

// What replaces a failed copy when the target container cannot hold the source's video codec:
// the case's command without "-vcodec copy", so the encoder re-encodes the video with the
// container's default encoder. Empty for a case that copies no video.
EncoderCommand reencodingCommand(Case kind, const QStringList &globalOptions, const QString &source,
                                 const QString &outputBase, const QString &targetExtension);

// The commands of a local file's row (L1, L2, L3) whose tracks are planned: the case's command
// with every kept track mapped in the source's order (the "-map" options left out where the
// encoder's own choice takes exactly those), sound copied where the plan copies it ("-acodec
// copy", or "-c:a:N copy" for some), subtitles and covers written as the plan says ("-scodec
// mov_text"), the AAC filter only on AAC sound; the picture copied unless the plan re-encodes
// it. A cover that Matroska takes as an attached file is first written out by a command of its
// own (coverPath()), then attached. Without a known plan, and for playlists, commands() or, with
// `reencode`, reencodingCommand().
QVector<EncoderCommand> commands(Case kind, const QStringList &globalOptions, const QString &source,
                                 const QString &outputBase, const QString &targetExtension,
                                 const TrackPlan::Plan &tracks, bool reencode = false);

// The cover file a command of commands() writes before it is attached: the base with "cover.png"
// (or "cover.jpg") appended. Empty when the plan attaches none.
QString coverPath(const QString &outputBase, const TrackPlan::Plan &tracks);

// `save.folder` must already be resolved (resolveSaveFolder); relative local sources are taken
// from `base`.
RowPlan planRow(const QString &rowText, const QString &targetExtension, const SaveChoice &save,
                const QStringList &globalOptions, const StreamHost &host = {}, const QString &base = {});

// The intermediate file of case S1 for an output base: the base with "tmp.mp4" appended.
QString intermediatePath(const QString &outputBase);

// Points the plan at another output path (same extension) and rebuilds its commands.
void setOutput(RowPlan &plan, const QString &outputPath, const QString &targetExtension,
               const QStringList &globalOptions);

} // namespace ConversionPlan
