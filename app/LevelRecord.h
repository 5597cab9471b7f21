#pragma once
// A stand-in for the level while no level exists: it records what the game reports to the level's contract and
// writes it to a file when the run ends, one "<name> <value>" line each, so a scripted run can be checked from
// outside the executable.

#include "foundation/GameContract/RecordingGame.h"

#include <string>

namespace tessaryn {

class LevelRecord {
public:
    /// Registers the recording level with the current engine.
    explicit LevelRecord(std::string file) : file_(std::move(file)) {}

    /// The lines written: the counters (shots, headShots, grenadeKills, enemiesKilled), the bullets the HUD last
    /// showed (remainingBullets, -1 before any), the player's health when the player handed its health over
    /// (playerHealth), and how often each method was called ("call <method> <count>", by name).
    std::string Text() const;
    /// Writes Text() to the file; false when it cannot be written.
    bool Write() const;

    VeloranFPSRuntime::GameContract::RecordingGame& Game() { return game_; }

private:
    std::string file_;
    VeloranFPSRuntime::GameContract::RecordingGame game_;
};

} // namespace tessaryn
