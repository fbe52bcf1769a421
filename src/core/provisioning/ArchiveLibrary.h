#pragma once

#include <archive.h>
#include <archive_entry.h>

// The functions of libarchive the encoder download needs, loaded when an archive is first
// unpacked rather than when the program starts: libarchive and the libraries it pulls in (lzma,
// nettle, xml2 and more) would otherwise be loaded and linked at every start of the window and of
// korimbo-cli, and only the encoder download ever reads an archive. Any thread; loaded once.
struct ArchiveLibrary {
    decltype(&archive_read_new) readNew = nullptr;
    decltype(&archive_read_support_filter_all) supportFilterAll = nullptr;
    decltype(&archive_read_support_format_all) supportFormatAll = nullptr;
    decltype(&archive_read_open_filename) openFilename = nullptr;
    decltype(&archive_read_next_header) nextHeader = nullptr;
    decltype(&archive_read_data) readData = nullptr;
    decltype(&archive_read_free) readFree = nullptr;
    decltype(&archive_entry_pathname_utf8) pathnameUtf8 = nullptr;
    decltype(&archive_entry_pathname) pathname = nullptr;
    decltype(&archive_entry_filetype) filetype = nullptr;
    decltype(&archive_entry_hardlink) hardlink = nullptr;
    decltype(&archive_entry_symlink) symlink = nullptr;

    // The library with every function found, or nullptr when it cannot be loaded.
    static const ArchiveLibrary *get();
};
