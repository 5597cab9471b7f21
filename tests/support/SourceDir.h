#pragma once
// Where the source tree is, for tests that read the shipped assets.

#include <cstdlib>
#include <filesystem>

namespace engine::test {

/// The repository root. The test runner sets TESS_SOURCE_DIR; an executable run by hand falls back to the root it
/// was built from.
inline std::filesystem::path SourceDir() {
    if (const char* env = std::getenv("TESS_SOURCE_DIR")) return env;
    return TESS_TEST_SOURCE_DIR;
}

} // namespace engine::test
