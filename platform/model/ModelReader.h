#pragma once
// Reads glTF 2.0 models (.gltf text with its buffers and images, or .glb binary) into Model. Everything that is read
// is checked first: a file that names a missing buffer, an index out of range, data past the end of a buffer or a
// feature this reader does not support (sparse accessors, morph targets, cubic-spline animation, primitives other than
// triangle lists, required extensions) gives errors naming the file and the element, never a crash or half a model.

#include "platform/model/Model.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct ModelReadResult {
    std::shared_ptr<const Model> model;
    /// "file: element: what is wrong" lines; empty when the model was read.
    std::vector<std::string> errors;

    bool Ok() const { return model != nullptr; }
    /// All errors, one per line.
    std::string ErrorText() const;
};

class ModelReader {
public:
    /// Reads the file at `path` (.glb binary, anything else as .gltf text); buffers and images it names by relative
    /// path are read from its folder. `name` (default: the path) names it in messages and in its meshes' names.
    static ModelReadResult ReadFile(const std::string& path, const std::string& name = "");
    /// Reads a model from bytes in memory: binary when they start with the .glb magic, else text. `fileName` names
    /// it in messages; external buffers and images are read from `baseDir`, and refused when it is empty (so bytes
    /// from outside never reach the file system).
    static ModelReadResult ReadBytes(std::span<const std::uint8_t> bytes, const std::string& fileName,
                                     const std::string& baseDir = "");
};

} // namespace engine
