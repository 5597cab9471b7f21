#pragma once
// Whole-file text storage in the data folder that survives a crash or kill at any moment.
//
// The files' bytes are exactly the text given: other tools read them, so nothing (no checksum, no header)
// is added. Crash safety comes from the sequence of a write instead:
//   1. the text goes to "<name>.tmp", which is flushed to disk (fsync);
//   2. the current "<name>" becomes "<name>.bak" (a hard link; a rename where links are not possible);
//   3. "<name>.tmp" is renamed over "<name>", and the folder is flushed.
// A kill at any point leaves either the old or the new complete text under "<name>", or (in the rename
// case) no "<name>" but the old text in "<name>.bak". A leftover "<name>.tmp" may be torn and is never read.
//
// Contract for callers:
//   - Read returns "<name>"; when it is missing or unreadable (and "<name>.bak" exists) it returns the backup.
//   - The text cannot be checked here, so a caller that finds the text unparseable calls ReadBackup itself.
//   - After a successful Write, ReadBackup returns the text the file had before that write.

#include "platform/storage/DataFolder.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SafeFile {
public:
    /// Files inside the given data folder. The folder is copied; SafeFile is cheap to copy.
    explicit SafeFile(DataFolder folder);

    /// The folder the names are resolved in.
    const DataFolder& Folder() const { return folder_; }

    /// The whole text of the file, or of its backup when the file is missing or unreadable (a warning is
    /// logged then). Nothing when neither exists, when the name is rejected, or when both are unreadable.
    std::optional<std::string> Read(std::string_view name) const;

    /// The whole text of "<name>.bak": the content before the last successful Write. Nothing when absent.
    std::optional<std::string> ReadBackup(std::string_view name) const;

    /// Replaces the file's text (see the sequence above), creating missing folders on the way. Returns false,
    /// with an error naming the file and the failed step, when any step fails; the old text is kept then.
    /// Writes from several threads of one process are serialised.
    bool Write(std::string_view name, std::string_view text) const;

    /// True when Read would find the file or its backup.
    bool Exists(std::string_view name) const;

    /// Removes the file, its backup and any leftover temporary file. True when none of them remains
    /// (also when there was nothing to remove).
    bool Delete(std::string_view name) const;

private:
    DataFolder folder_;
};

} // namespace engine
