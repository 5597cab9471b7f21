#pragma once
// Lets animation events name an asset of a database as their object argument: a clip event's
// "objectReferenceParameter": "$asset:<asset id>" hands the method the data asset (or prefab template root) with
// that id, held weakly (the database owns it).

#include <memory>

namespace engine {

class AssetDatabase;

/// Adds the resolver for "$asset:<id>" references to the animation events' object resolvers. The database is
/// held weakly: once it is gone its references are no longer resolved (the next installed one is asked).
void InstallAssetEventObjects(const std::shared_ptr<AssetDatabase>& database);

} // namespace engine
