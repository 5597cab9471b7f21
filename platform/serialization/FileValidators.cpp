/*
 * Maps file name endings to checks and runs them over an assets folder. ValidateFolder gathers and
 * sorts the files, then asks Find for the check of each one; a file without one is counted as
 * skipped. The checks share one AssetDatabase, so assets built for one file are there for the
 * next. A new kind of file has to be registered before the run that should check it.
 */
#include "platform/serialization/FileValidators.h"

#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/BuildList.h"
#include "platform/serialization/SceneFileSource.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <vector>

namespace engine {

namespace {
LoadReport CheckAsset(const std::filesystem::path&, const std::string& file, ValidationContext& ctx) {
    ctx.assets.LoadFile(file); // the database keeps what it found, at the scan and while building
    return ctx.assets.ReportOf(file);
}

// Being local to the function, the table is built on first use, so Register also works during
// static initialisation of other files. Map nodes do not move, so a pointer from Find survives
// later additions; registering the same suffix again changes the function behind it.
std::map<std::string, FileValidator, std::less<>>& Validators() {
    static std::map<std::string, FileValidator, std::less<>> validators = {
        {".scene.json", [](const std::filesystem::path& path, const std::string&,
                           ValidationContext& ctx) { return SceneFileSource::Check(path, &ctx.assets); }},
        {".prefab.json", &CheckAsset},
        {".asset.json", &CheckAsset},
        {"build.json", [](const std::filesystem::path& path, const std::string&,
                          ValidationContext& ctx) { return BuildList::Read(ctx.assetsDir, path).report; }},
    };
    return validators;
}

bool Matches(std::string_view fileName, std::string_view suffix) {
    if (suffix.empty()) return false;
    if (suffix.front() != '.') return fileName == suffix;
    // Something must stand before a dotted suffix: "Boot.scene.json" matches ".scene.json", a file
    // named just ".scene.json" does not.
    return fileName.size() > suffix.size() && fileName.substr(fileName.size() - suffix.size()) == suffix;
}
} // namespace

void FileValidators::Register(std::string suffix, FileValidator validator) {
    Validators()[std::move(suffix)] = std::move(validator);
}

const FileValidator* FileValidators::Find(std::string_view fileName) {
    const FileValidator* best = nullptr;
    std::size_t bestLength = 0;
    // If ".json" were registered too, "Boot.scene.json" would match both, and ".scene.json" with
    // 11 characters would beat ".json" with 5. Ties cannot happen: dotted matches of equal length
    // are the same key, and an exact name is longer than any dotted match.
    for (const auto& [suffix, validator] : Validators())
        if (Matches(fileName, suffix) && suffix.size() > bestLength) {
            best = &validator;
            bestLength = suffix.size();
        }
    return best;
}

FileValidators::Summary FileValidators::ValidateFolder(const std::filesystem::path& assetsDir, std::ostream& out) {
    Summary summary;
    std::error_code ec;
    if (!std::filesystem::is_directory(assetsDir, ec)) {
        out << assetsDir.generic_string() << ": is not a folder\n";
        summary.errors = 1;
        return summary;
    }
    std::vector<std::filesystem::path> files;
    for (std::filesystem::recursive_directory_iterator it(assetsDir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // Directory iteration has no fixed order; sorting keeps the output the same from run to run.
    std::sort(files.begin(), files.end());

    AssetDatabase assets(assetsDir);
    ValidationContext ctx{assetsDir, assets};
    for (const auto& path : files) {
        const std::string file = path.generic_string();
        const FileValidator* validator = Find(path.filename().string());
        if (!validator) {
            out << "note: " << file << ": skipped (no validator for this kind of file)\n";
            ++summary.skipped;
            continue;
        }
        const LoadReport report = (*validator)(path, file, ctx);
        for (const LoadError& e : report.Errors())
            out << e.ToString() << "\n";
        summary.errors += report.Count();
        ++summary.checked;
    }
    out << summary.checked << " files checked, " << summary.skipped << " skipped, " << summary.errors
        << (summary.errors == 1 ? " error\n" : " errors\n");
    return summary;
}

} // namespace engine
