#pragma once
// Registration of the developer tools' components and command classes, so that scene files can name the console
// and the console's shell finds its commands.

namespace VeloranFPSRuntime {

/// Registers every type of the developer tools (and, first, the foundation's). Safe to call more than once.
void RegisterDevtoolsTypes();

} // namespace VeloranFPSRuntime
