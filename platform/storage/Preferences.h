#pragma once
// The current engine's integer preferences (kept per engine, see EngineContext), for game code that has no store at
// hand.
//
// The engine creates the file-backed store at start-up, sets it here, and calls Save at quit. Tests make
// their own PreferenceStore instead of going through this facade.

#include "platform/storage/PreferenceStore.h"

#include <memory>
#include <string_view>

namespace engine {

class Preferences {
public:
    /// Makes the store the current one (shared ownership); nullptr goes back to the fallback store.
    static void SetCurrent(std::shared_ptr<PreferenceStore> store);
    /// The current store. Until one is set this is an in-memory fallback, and a warning is logged once,
    /// because whatever is set there is lost at quit.
    static std::shared_ptr<PreferenceStore> Current();

    /// See PreferenceStore::GetInt.
    static int GetInt(std::string_view key, int defaultValue = 0) { return Current()->GetInt(key, defaultValue); }
    /// See PreferenceStore::SetInt.
    static void SetInt(std::string_view key, int value) { Current()->SetInt(key, value); }
    /// See PreferenceStore::HasKey.
    static bool HasKey(std::string_view key) { return Current()->HasKey(key); }
    /// See PreferenceStore::DeleteKey.
    static void DeleteKey(std::string_view key) { Current()->DeleteKey(key); }
    /// See PreferenceStore::DeleteAll.
    static void DeleteAll() { Current()->DeleteAll(); }
    /// See PreferenceStore::Save.
    static bool Save() { return Current()->Save(); }
};

} // namespace engine
