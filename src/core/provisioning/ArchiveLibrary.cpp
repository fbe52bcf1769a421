#include "core/provisioning/ArchiveLibrary.h"

#include <QLibrary>

namespace
{

template <typename Function> bool resolve(QLibrary &library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

const ArchiveLibrary *load()
{
    // "libarchive.so.13" (the interface version libarchive 3 has kept throughout), "archive.dll"
    // on Windows, where the version is not part of the name.
    static QLibrary library(QStringLiteral("archive"), 13);
    static ArchiveLibrary functions;
    if (!library.load())
        return nullptr;
    ArchiveLibrary &f = functions;
    const bool found = resolve(library, "archive_read_new", f.readNew) &&
                       resolve(library, "archive_read_support_filter_all", f.supportFilterAll) &&
                       resolve(library, "archive_read_support_format_all", f.supportFormatAll) &&
                       resolve(library, "archive_read_open_filename", f.openFilename) &&
                       resolve(library, "archive_read_next_header", f.nextHeader) &&
                       resolve(library, "archive_read_data", f.readData) &&
                       resolve(library, "archive_read_free", f.readFree) &&
                       resolve(library, "archive_entry_pathname_utf8", f.pathnameUtf8) &&
                       resolve(library, "archive_entry_pathname", f.pathname) &&
                       resolve(library, "archive_entry_filetype", f.filetype) &&
                       resolve(library, "archive_entry_hardlink", f.hardlink) &&
                       resolve(library, "archive_entry_symlink", f.symlink);
    return found ? &functions : nullptr;
}

} // namespace

const ArchiveLibrary *ArchiveLibrary::get()
{
    // A static's initialisation runs once, even when threads ask at the same time.
    static const ArchiveLibrary *const loaded = load();
    return loaded;
}
