// SPDX-License-Identifier: Apache-2.0
// The game as a fresh load has it, without a fresh process.
//
// The game keeps its state in globals that a load zero-fills (or fills from
// its initialised data) and that nothing clears afterwards. The build gathers
// them in two sections of their own (app/CMakeLists.txt); this puts them
// back as they were before the game first ran, so a new Platform can launch
// the game again as a fresh instance.
#pragma once

namespace vorbix::host {

// Zero-fills the game's zero-initialised globals and restores the others to
// their initial values. Only while no Platform exists. False, changing
// nothing, where the build did not gather them (the wasm build).
bool fresh_game_globals();

}  // namespace vorbix::host
