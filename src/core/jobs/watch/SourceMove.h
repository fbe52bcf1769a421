#pragma once

#include <QString>

class LeftoverJournal;

// Moves a converted source out of a watched folder, to `target` or, when a file has that name, to
// the first free "name_2.ext", "name_3.ext", …; never over a file. Across file systems the file is
// copied under a temporary name beside its new place (written down in the journal), renamed once
// whole, and only then removed from its old place. Returns where it went; empty when it stayed.
// Any thread.
namespace SourceMove
{

QString into(const QString &source, const QString &target, LeftoverJournal *journal);

} // namespace SourceMove
