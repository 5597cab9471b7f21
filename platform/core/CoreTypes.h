#pragma once
// Registration of the core's types: the bases every component registers against and the math records that fields
// of several facilities hold.

namespace engine {

/// Registers Component, Behaviour (on Component) and the math record Rect. Every other folder's registration calls
/// it first; safe to call more than once.
void RegisterCoreTypes();

} // namespace engine
