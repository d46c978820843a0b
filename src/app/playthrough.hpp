#pragma once
// One scripted playthrough of the whole game, driven only by pointer frames as a player's mouse
// would make them: the login, the main menu and its popups, the picker, a first shop with a
// purchase, a placement, a turn, a sale and a refresh, then battles until the run ends, and the
// main menu again. The headless end-to-end test and the window's "playthrough" start point both
// run it; each names the checkpoints it reaches.
#include "platform/core/tasks.hpp"
#include "platform/input/input.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Platform {
class Scene;
namespace Cloud {
class FakeCloudService;
}
}  // namespace Platform

namespace App {

/// A step just done, reported once its outcome shows.
struct Checkpoint {
    /// 1, 2, ... in the order they are reached.
    int number = 0;
    /// What was done: "login", "main-menu", "purchase", "result", ...
    std::string name;
    /// The round the run is in, 0 outside a run.
    int round = 0;
    /// The table id of the item the step moved (purchase, placement, turn, sale), else 0.
    int item = 0;
    /// The quarter turns the step gave that item (turn), else 0.
    int turns = 0;
    /// "NN-name" (with "-rR" for the steps of later rounds): the checkpoint's file name.
    std::string FileStem() const;
};

using CheckpointSink = std::function<void(const Checkpoint&)>;

constexpr std::uint32_t kPlaythroughSeed = 20270103;

/// What the run needs before the first frame, set up as a test would: the fake cloud service
/// (two rivals on its leaderboard, the ghost backpacks as the recorded opponents of rounds 1 to
/// 40) in the game's platform bridge, and the scene's random numbers seeded with
/// kPlaythroughSeed. Call it after the main scene has loaded.
std::shared_ptr<Platform::Cloud::FakeCloudService> PreparePlaythrough(Platform::Scene& scene);

/// The playthrough, started before the first frame; `sink` hears every checkpoint in the frame
/// it is reached (the next checkpoint comes in a later frame). True once the last step (the
/// picker on the main menu after the run) is done; false, with the step that did not happen
/// logged as an error, when one did not within its time.
Platform::Task<bool> Playthrough(Platform::Scene& scene, Platform::ScriptedInput& pointer, CheckpointSink sink);

}  // namespace App
