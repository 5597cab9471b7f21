#pragma once
// The read context of the player's data files. Unlike designer data, these files are written by the game and may
// be damaged by anything that happens to the device, so a read tells two kinds of problem apart:
//   - a value of the wrong shape (not a number, out of range, not an object...): the file is damaged and the
//     caller falls back to the backup or the defaults;
//   - an asset reference that does not resolve (unknown id, no database, wrong type): the field reads as none and
//     the rest of the record is kept, because an asset renamed in a later build must not wipe the player's data.

#include "platform/core/TypeRegistry.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine {
class AssetDatabase;
}

namespace Quorvane {

class DataReadContext final : public engine::ReadContext {
public:
    /// `file` is the data file's name used in messages, e.g. "/Settings.dat".
    explicit DataReadContext(std::string file);

    /// Resolves {"$asset": id} through the database set with SetAssetDatabase; nullptr (with a warning) when there
    /// is none or it does not know the id.
    engine::Object* FindAsset(const std::string& assetId) override;

    /// Problems that make the value unusable (wrong shapes); unresolved references are not counted.
    std::size_t ShapeErrors() const { return shapeErrors_; }

    /// The asset database that resolves the references stored in the data files (the equipped weapon of the
    /// settings file), kept per engine. Held weakly: the caller keeps it alive; without one, references read as none.
    static void SetAssetDatabase(const std::shared_ptr<engine::AssetDatabase>& assets);

protected:
    void OnError(const std::string& path, const std::string& message) override;

private:
    std::string assetPath_; // JSON path of the reference being resolved
    bool resolvingAsset_ = false;
    std::size_t shapeErrors_ = 0;
};

} // namespace Quorvane
