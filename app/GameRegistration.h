#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace tessaryn {

/// Registers every type of every layer with the type registry, in dependency order: the engine's first,
/// then each subsystem's from its one registration function. Returns the message of a registration fault (a base
/// registered after what derives from it, a name two types claim), empty when there is none; the executables print
/// it and exit with an error.
std::string RegisterAllTypes();

/// Adds the checks of the data files that facilities other than the scene files own (input-action assets, ...)
/// to the validation command.
void RegisterFileValidators();

/// Loads every input-action asset of the folder `assets`/input into `engine`'s input system, as a run does before
/// its first scene: scenes name them relative to the assets folder ("input/Player.inputactions.json") and find
/// these. The message of the first that fails, empty when all load.
std::string LoadInputActions(engine::Engine& engine, const std::filesystem::path& assets);

} // namespace tessaryn
