#pragma once
// Every key the game keeps in the player's preference store (engine::Preferences), with who writes and who reads
// it. All values are integers; an absent key reads as 0; nothing deletes a key. The grenade stock is not a
// preference: it is read from the item-count file like every other item count (GamePlayDataManager).
//
// Use the constants, never the text, so that a key cannot be misspelt in one place.

#include <array>
#include <string_view>

namespace Quorvane {

/// One preference key and the components that use it.
struct PreferenceKeyInfo {
    std::string_view key;       ///< the stored key
    std::string_view writtenBy; ///< the writers and the values they store
    std::string_view readBy;    ///< the readers and what they do with the value
};

namespace PreferenceKeys {

inline constexpr std::string_view CurrentLevel = "CurrentLevel";
inline constexpr std::string_view FirstTime = "FirstTime";
inline constexpr std::string_view FirstGame = "FirstGame";
inline constexpr std::string_view CurrentAssaultLevel = "CurrentAssaultLevel";
inline constexpr std::string_view HeadShot = "HeadShot";
inline constexpr std::string_view SentryDestroyed = "SentryDestroyed";
inline constexpr std::string_view AdIntertialShown = "AdIntertialShown";
inline constexpr std::string_view AutoFireEnabled = "AutoFireEnabled";
inline constexpr std::string_view DefaultAutoFire = "DefaultAutoFire";
inline constexpr std::string_view AutoFire = "AutoFire";
inline constexpr std::string_view AutoAim = "AutoAim";
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view MasterVolume = "MasterVolume";
inline constexpr std::string_view AdrenalineOnboarding = "AdrenalineOnboarding";
inline constexpr std::string_view DayofMonth = "DayofMonth";

/// The complete table: no component uses a key that is not listed here.
inline constexpr std::array<PreferenceKeyInfo, 15> All{{
    {CurrentLevel,
     "level select (the chosen level's 0-based index when a level is picked); game manager (0 on the very first "
     "game, when FirstTime is not 1; its current value + 1 when the player advances to the next level)",
     "game manager (the level to play, when the gameplay scene starts; a value <= 0 also means that no "
     "interstitial is shown before leaving the level)"},
    {FirstTime, "game manager (1, together with CurrentLevel = 0, the first time a level starts)",
     "game manager (not 1: first game)"},
    {FirstGame, "menu flow (1 when the first game is started from the main panel)",
     "menu flow (not 1: the daily reward panel stays hidden, the guide arrow is shown, and the first press of the "
     "play button takes the first-game path)"},
    {CurrentAssaultLevel, "level manager (0 when the key is absent)", "nobody"},
    {HeadShot,
     "hit boxes (1 on a head hit); game manager (0 when the level number is read at level start, and 0 once the "
     "badge is shown)",
     "game manager (polled every frame: 1 shows the head-shot badge for 0.5 s)"},
    {SentryDestroyed,
     "sentry gun (0 when a sentry starts, 1 when one is blown up); game manager (0 once the badge is shown)",
     "game manager (polled every frame: 1 shows the sentry badge for 0.5 s)"},
    {AdIntertialShown,
     "ads manager (0 when it is created, and 0 again each time a closing ad has read it); game manager (1 when an "
     "interstitial is shown before the next level, 2 when one is shown before returning to the menu); menu flow "
     "(3 when the back action on the root panel shows an interstitial)",
     "ads manager (when an ad closes: in the gameplay scene 1 continues to the next level and 2 to the menu; in "
     "any scene 3 quits the game)"},
    {AutoFireEnabled,
     "settings owner (1 on the first run; 1 or 0 when the menu's auto-fire switch is pressed); pause screen (0 or "
     "1 as toggled); game manager's auto-fire toggle (1 on, 0 off)",
     "player controller (when it is created and every frame: 1 turns auto fire on); in-level sound controller "
     "(copies it into the settings and statistics records); game manager (chooses the toggle's image at level "
     "start)"},
    {DefaultAutoFire, "settings owner (1 once the first-run defaults are applied)",
     "settings owner (not 1: first run)"},
    {AutoFire, "pause screen (its switch flips the key between 0 and 1)", "pause screen (only to decide the flip)"},
    {AutoAim, "pause screen (its switch flips the key between 0 and 1)", "pause screen (only to decide the flip)"},
    {Music, "pause screen (its switch flips the key between 0 and 1)", "pause screen (only to decide the flip)"},
    {MasterVolume, "pause screen (its switch flips the key between 0 and 1)", "pause screen (only to decide the flip)"},
    {AdrenalineOnboarding, "adrenaline control (when its low-health hint is shown; the value is the control's own)",
     "adrenaline control (the hint may show only while the value is <= 2)"},
    {DayofMonth, "daily reward screen (the day of the month when a day is claimed)", "nobody"},
}};

} // namespace PreferenceKeys
} // namespace Quorvane
