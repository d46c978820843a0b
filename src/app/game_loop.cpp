#include "app/game_loop.hpp"

#include "app/playthrough.hpp"
#include "app/start_points.hpp"
#include "config/load_all_tables.hpp"
#include "game/tap_tap_login_manager.hpp"
#include "platform/assets/assets.hpp"
#include "platform/audio/deferred_audio.hpp"
#include "platform/input/input.hpp"
#include "platform/input/sdl_input.hpp"
#include "platform/core/log.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/render/render_system.hpp"
#include "platform/core/scene.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <thread>

namespace App {

namespace {
constexpr const char* kMainScene = "Assets/Scenes/Main.scene.json";
// A frame longer than this (a stall, a breakpoint) is counted as this long.
constexpr float kMaxFrameSeconds = 0.1f;
// The first frame, and every frame of a counted run.
constexpr float kFixedFrameSeconds = 1.f / 60;
// Where vsync does not hold frames back (Xvfb, some drivers), this keeps the loop from spinning.
constexpr auto kShortestFrame = std::chrono::microseconds(1'000'000 / 120);
}  // namespace

int GameLoop::Run() {
    std::string error;
    // Opened before anything else, so that without a display the one line below is all we say.
    std::unique_ptr<Platform::SdlRenderer> window = Platform::SdlRenderer::Open({}, error);
    if (!window) {
        std::fprintf(stderr, "quillmoor: cannot open the game window (%s)\n", error.c_str());
        return 1;
    }

    // Every row read now, so a missing or broken table shows in the log at boot.
    Cfg::LoadAllTables();

    // The device opens beside the start-up; until it answers, and without one (CI, Xvfb), the
    // game runs silently on the recording output.
    auto audio = std::make_unique<Platform::DeferredAudio>();

    Platform::Scene scene;
    scene.SetAudio(audio.get());
    scene.SetName("Main");
    // Input first, so the scene's event system finds it as it wakes.
    Platform::SdlInput events;
    Platform::ScriptedInput scripted;
    QueuedInput queued(scripted, events);
    // The playthrough plays on its own frames alone: a stray mouse over the window changes nothing.
    const bool scriptedOnly = options_.start == kPlaythroughStart;
    Platform::Input input(scene, scriptedOnly ? static_cast<Platform::InputSource&>(scripted) : queued);
    // Nothing to show or to start from: the log above holds the scene's problems.
    if (!Platform::Assets::LoadScene(scene, kMainScene)) {
        std::fprintf(stderr, "quillmoor: the main scene %s did not load\n", kMainScene);
        return 1;
    }
    const std::shared_ptr<Platform::Cloud::LocalCloudService> cloud =
        Velk::Engine::TapTapLoginManager::Instance()->OpenLocalCloud(
            options_.cloudDb.value_or(Platform::Cloud::LocalCloudService::DefaultFile()));
    // The login gives the profile this nickname; without it the profile keeps its own.
    if (options_.name) cloud->SetDesiredNickname(*options_.name);
    Platform::RenderSystem render(scene, *window);
    // The playthrough's screenshots: asked for in the frame its checkpoint is reached, written
    // when that frame is drawn.
    std::optional<std::filesystem::path> shot;
    int shotsMissing = 0;
    std::optional<Platform::Task<bool>> playthrough;
    if (scriptedOnly) {
        std::error_code ec;
        if (options_.shots) std::filesystem::create_directories(*options_.shots, ec);
        if (ec) {
            std::fprintf(stderr, "quillmoor: cannot make the folder %s (%s)\n", options_.shots->c_str(),
                         ec.message().c_str());
            return 1;
        }
        PreparePlaythrough(scene);
        CheckpointSink sink;
        if (options_.shots)
            sink = [&](const Checkpoint& at) {
                shot = *options_.shots / (at.FileStem() + ".png");
                window->RequestScreenshot(*shot);
            };
        playthrough = Playthrough(scene, scripted, std::move(sink));
    } else if (options_.start) {
        const StartPoint* start = FindStartPoint(*options_.start);
        try {
            if (start && start->run) start->run(scene, scripted);
        } catch (...) {
            Platform::Log::Failure("start point " + *options_.start);
        }
    }

    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    for (int frame = 0; !options_.frames || frame < *options_.frames; ++frame) {
        if (!events.Pump()) break;
        const Clock::time_point now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // A counted run shows the game exactly frames/60 s in, however fast the machine is.
        // The playthrough too, so its screenshots show the same moments everywhere.
        dt = frame == 0 || options_.frames || playthrough ? kFixedFrameSeconds : std::min(dt, kMaxFrameSeconds);
        if (options_.screenshot && options_.frames && frame == *options_.frames - 1)
            window->RequestScreenshot(*options_.screenshot);
        try {
            scene.Tick(dt);
        } catch (const std::exception& e) {
            Platform::Log::Error("frame {} failed: {}", frame, e.what());
        }
        if (shot) {
            if (window->ScreenshotWritten() != std::optional<bool>(true)) ++shotsMissing;
            shot.reset();
        }
        if (playthrough && playthrough->IsDone()) break;
        const auto spent = Clock::now() - now;
        if (spent < kShortestFrame) std::this_thread::sleep_for(kShortestFrame - spent);
    }

    if (playthrough) {
        // Frames counted out or the window closed first: it was cut short, not wrong.
        const bool stopped = playthrough->IsDone() && !(playthrough->Result() && *playthrough->Result());
        if (stopped) {
            std::fprintf(stderr, "quillmoor: the playthrough stopped before its end (the log says where)\n");
            return 1;
        }
        if (shotsMissing > 0) {
            std::fprintf(stderr, "quillmoor: %d of the playthrough's screenshots were not written\n", shotsMissing);
            return 1;
        }
    }
    if (options_.screenshot && window->ScreenshotWritten() != std::optional<bool>(true)) {
        std::fprintf(stderr, "quillmoor: the screenshot %s was not written\n", options_.screenshot->c_str());
        return 1;
    }
    return 0;
}

}  // namespace App
