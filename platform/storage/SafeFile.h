#pragma once
// Whole-file text storage in the data folder that survives a crash or kill at any moment, and a damaged file.
//
// The files' bytes are exactly the text given: other tools read them, so nothing (no checksum, no header)
// is added. Safety comes from the sequence of a write instead, in which every step replaces a name by a
// rename, so at every instant a complete good text is under "<name>" or "<name>.bak" (or both):
//   1. the text goes to "<name>.tmp", which is flushed to disk (fsync);
//   2. the current text of "<name>", when it passes the caller's check, is copied to "<name>.bak.tmp",
//      flushed and renamed over "<name>.bak". A backup is its own copy (never a link to the file), and only
//      ever made from a text that passed the check, so the backup never holds damage;
//   3. "<name>.tmp" is renamed over "<name>", and the folder is flushed.
// A file with no backup yet (its first write, or one whose file was damaged) gets the new text as its backup
// too, so that from the first write on a damaged "<name>" always has a good copy beside it. Leftover ".tmp"
// files may be torn and are never read.
//
// Damage: a "<name>" that fails the check is moved aside to "<name>.damaged" (replacing an older one), by a
// read that finds it or by the next write, and the log names that file; it never becomes the backup. A
// "<name>" that exists but cannot be read (no permission, a folder in its place, an I/O error, larger than
// maxFileBytes) is not missing: reads fall back to the backup, and writes are refused and leave it as it is.
// An empty "<name>" that fails the check is how a new file starts (the game creates its files empty) when it
// has no backup: it reads as nothing, silently. Beside a backup it is damage, since such a file had a text.
// An empty text holds nothing, so it is never moved aside nor made a backup.

#include "platform/storage/DataFolder.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SafeFile {
public:
    /// True when a text holds usable data. An empty function accepts every text.
    using Check = std::function<bool(std::string_view text)>;

    /// The largest file that is read or written (bytes). Data files are small; this keeps a huge file in the
    /// folder from asking for gigabytes of memory.
    static constexpr std::size_t maxFileBytes = std::size_t{64} << 20;

    /// The suffixes the writes add to a name; the longest of them bounds the length of a name (see Write).
    static constexpr const char* suffixes[] = {".tmp", ".bak", ".bak.tmp", ".damaged"};

    /// Files inside the given data folder. The folder is copied; SafeFile is cheap to copy.
    explicit SafeFile(DataFolder folder);

    /// The folder the names are resolved in.
    const DataFolder& Folder() const { return folder_; }

    /// The text of the file when it passes `check`, else its backup's when that does (a warning names the
    /// damage). `check` runs on the file's text first and on the backup's only when that failed, so a check
    /// that decodes can keep the value it accepted. A damaged file is moved aside (see above). Nothing, with
    /// an error logged, when neither gives a text; nothing and no message when neither exists or the file is
    /// empty with no backup (a new file), or when the name is rejected (the folder logs why).
    std::optional<std::string> Read(std::string_view name, const Check& check = {}) const;

    /// The whole text of "<name>.bak": the last good text before the last successful Write (or, after the
    /// first one, its own text). Nothing when absent or unreadable.
    std::optional<std::string> ReadBackup(std::string_view name) const;

    /// Replaces the file's text (see the sequence above), creating missing folders on the way; `check` judges
    /// the current text for the backup. Returns false, with an error naming the file and the failed step, when
    /// any step fails; the old text is kept then. Refused as well: a name whose last part leaves no room for
    /// the longest suffix within 255 bytes, a text longer than maxFileBytes, and a file that exists but cannot
    /// be read. Writes from several threads of one process are serialised.
    bool Write(std::string_view name, std::string_view text, const Check& check = {}) const;

    /// True when the file or its backup is a regular file.
    bool Exists(std::string_view name) const;

    /// Removes the file, its backup and any leftover temporary file; a damaged copy kept aside stays. True
    /// when none of them remains (also when there was nothing to remove).
    bool Delete(std::string_view name) const;

private:
    std::optional<std::filesystem::path> Resolve(std::string_view name) const;

    DataFolder folder_;
};

} // namespace engine
