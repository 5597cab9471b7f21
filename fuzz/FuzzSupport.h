#pragma once
// What the harnesses share: a scratch folder of this process and a check of one file through the validator.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tessfuzz {

/// The harness's input.
using Bytes = std::span<const std::uint8_t>;

/// Registers every type and file validator and silences the log, once per process.
void Setup();
/// An empty folder of this process (made empty again on each call) under the system's temporary folder.
std::filesystem::path FreshFolder(const std::string& name);
/// Writes `bytes` to `path`, making its folders.
void WriteFile(const std::filesystem::path& path, Bytes bytes);
/// Checks an assets folder that holds `bytes` at each of `relativePaths` (and nothing else) as the validator
/// does, in a new headless engine: scenes and prefabs built as templates, data assets built, input-action and animation
/// files read.
void ValidateAsAssetFiles(std::initializer_list<const char*> relativePaths, Bytes bytes);

} // namespace tessfuzz
