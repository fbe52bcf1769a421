#pragma once

#include <QString>
#include <QStringList>

struct ClipOptionsRecord;

// The images and sound files the clip options name: a path box holds one file, or a folder
// (its text ends with a separator) from which every row draws one file of the picker's kinds.
namespace ClipResources
{

// Lower-case extensions without a dot, as the pickers offer them.
const QStringList &audioExtensions();
const QStringList &imageExtensions();

// The text names a folder: it ends with a separator or names an existing folder.
bool isFolder(const QString &pathText);

// The files of `folder` with one of `extensions` (letter case ignored), by name.
QStringList filesIn(const QString &folder, const QStringList &extensions);

// The message that refuses a start because a ticked option's file is not chosen, no longer
// exists, or its folder holds no file of its kind; empty when everything is there.
QString problem(const ClipOptionsRecord &options);

// The message that refuses a start for the subtitle's font (the entry options.subtitleFont,
// whose file is `fontFile`): the font list is still being read, no file gives the chosen font,
// or the font has no glyph for some characters of the subtitle text, which the encoder would
// silently leave out. Empty when no subtitle is ticked or the font draws the whole text.
QString fontProblem(const ClipOptionsRecord &options, bool fontsListed, const QString &fontFile);

} // namespace ClipResources
