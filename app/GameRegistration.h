#pragma once

namespace tessaryn {

/// Registers every type of every layer with the type registry, in dependency order: the engine's first,
/// then each subsystem's from its one registration function.
void RegisterAllTypes();

/// Adds the checks of the data files that facilities other than the scene files own (input-action assets, ...)
/// to the validation command.
void RegisterFileValidators();

} // namespace tessaryn
