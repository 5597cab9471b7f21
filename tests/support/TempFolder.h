#pragma once
// A fresh folder under the system temp folder for one test, removed with everything in it when the test ends.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine::test {

class TempFolder {
public:
    /// Makes "<prefix>_XXXXXX" under the temp folder; the prefix tells which suite left a folder behind after a
    /// crash. A failure to make it fails the test (the path is then the unfilled pattern).
    explicit TempFolder(std::string_view prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "_XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The folder itself.
    const std::filesystem::path& Path() const { return path_; }

    /// Writes `bytes` to `relative` inside the folder, making the folders on the way; returns the file's path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    /// The same for binary data.
    std::filesystem::path Write(const std::filesystem::path& relative, const std::vector<std::uint8_t>& bytes) const {
        return Write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

private:
    std::filesystem::path path_;
};

} // namespace engine::test
