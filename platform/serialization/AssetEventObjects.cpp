/*
 * Hooks the asset database into the lookup of object arguments for animation events. The resolver
 * answers in three ways: the asset, nullopt with `error` untouched when the reference is not its
 * concern or the database is gone, and nullopt with `error` set when the id is meant for it but
 * gives no object.
 */
#include "platform/serialization/AssetEventObjects.h"

#include "platform/animation/AnimationEventObjects.h"
#include "platform/serialization/AssetDatabase.h"

#include <string_view>

namespace engine {

namespace {
constexpr std::string_view kPrefix = "$asset:";
}

void InstallAssetEventObjects(const std::shared_ptr<AssetDatabase>& database) {
    const std::weak_ptr<AssetDatabase> weak = database;
    AnimationEventObjects::AddResolver(
        "asset", [weak](const std::string& reference, std::string& error) -> std::optional<AnimationEventObject> {
            if (reference.rfind(kPrefix, 0) != 0) return std::nullopt;
            const std::shared_ptr<AssetDatabase> db = weak.lock();
            if (!db) return std::nullopt;
            const std::string id = reference.substr(kPrefix.size());
            // Asked before loading, so that an unknown id and an asset that fails to build get
            // different messages.
            if (db->FileOf(id).empty()) {
                error = "no asset with id '" + id + "' under " + db->GetFolder().string();
                return std::nullopt;
            }
            Object* asset = db->Load<Object>(id).Get();
            if (!asset) {
                error = "the asset '" + id + "' could not be built (see " + db->FileOf(id) + ")";
                return std::nullopt;
            }
            return AnimationEventObject{asset, nullptr};
        });
}

} // namespace engine
