#pragma once
// The profile's name panel: the player types a name and picks an avatar; the confirm button stores both in the
// profile file (an empty name is stored as "GUEST_123").

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsnoReadWriteSystem : public engine::Behaviour {
public:
    // Designer-set.
    engine::Handle<engine::InputField> PlayerNameIp;
    engine::Handle<engine::Text> NameUI;
    std::int32_t PlayerAvatar = 0;
    std::int32_t PlayerGunIndex = 0;
    std::vector<engine::Handle<engine::Image>> avatars;
    engine::Handle<engine::Image> finalizedAvatar, MainAvatar;

    static constexpr std::string_view kDefaultName = "GUEST_123";
    static constexpr std::string_view kPlaceholderName = "Guest_1234";

    /// Loads the stored profile.
    void Start() override;

    /// The profile file's path: the data folder followed by "/PlayerProfileName.json".
    static std::string SavePath();
    /// Shows the stored name in the input field and the name text, and the stored avatar in both avatar images;
    /// nothing when no profile is stored.
    void LoadData();
    /// Stores the typed name (or "GUEST_123"), the chosen avatar and PlayerGunIndex, then shows them (LoadData).
    void SaveToJson();
    /// The avatar saved with the next confirm.
    void AvartarSelected(std::int32_t selectedIndex);
    /// The input field shows the stored name and the stored avatar is taken; "Guest_1234" when none is stored.
    void LoadFrom();

    static void RegisterType();

private:
    void ShowAvatar();
};
