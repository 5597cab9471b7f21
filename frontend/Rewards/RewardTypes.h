#pragma once
// Registration of the reward pop-up, the daily login calendar and the video and free-gold rewards.

namespace Quorvane {

/// Registers the rewards' enums, records, data assets and components (after the game data's). Safe to call more
/// than once.
void RegisterRewardTypes();

} // namespace Quorvane
