#pragma once
// What the soak measures: the resident size and the size of every pool and list of the game that
// could grow round by round, each with its bound.
#include "platform/audio/null_audio.hpp"
#include "platform/cloud/fake_cloud_service.hpp"
#include "platform/cloud/local_cloud_service.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/null_renderer.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace Velk::Tool {
class SuperObjectPool;
}

namespace Velk::Engine {
class Character;
}

namespace Velk::Engine::Soak {

enum class BoundKind {
    /// The resident size: at most 10 % over the check round's.
    Resident,
    /// No larger than at the check round.
    NotAbove,
    /// No larger than a fixed cap the game's rules give.
    Cap,
    /// A pool: no larger than at the check round, or than the most of its copies that were in
    /// use at once (`cap`): it grows only with the demand, never past it.
    Demand,
    /// Shown, not checked: `why` says why it may differ.
    Shown,
};

struct Figure {
    std::string name;
    double value = 0;
    BoundKind bound = BoundKind::NotAbove;
    double cap = 0;
    std::string why;
};

using Figures = std::vector<Figure>;

/// The log and the sounds of each round, kept as counts only: the lines are dropped after every
/// round, so the capture holds one round's lines at most.
class RoundLog {
public:
    void Take(const std::vector<Platform::Log::Line>& lines, std::size_t soundsPlayed);

    std::size_t lastLines = 0, mostLines = 0, lastSounds = 0, mostSounds = 0;
    long warnings = 0, errors = 0;
    /// The first few distinct warning and error lines, to show.
    std::vector<std::string> warningTexts, errorTexts;
};

/// The most copies of each pool in use at once, sampled every frame.
class PoolWatch {
public:
    void Sample(Platform::Scene& scene);
    /// By the name of the pool's object; 0 for a pool never sampled.
    int Peak(const std::string& pool) const;

private:
    std::vector<Platform::Ref<Velk::Tool::SuperObjectPool>> pools_;
    std::vector<std::pair<std::string, int>> peaks_;
    int registered_ = -1;
};

/// Screens and their buttons are made at a screen's first opening and kept; each must keep the
/// size it first had. Sampled after every round.
class ScreenWatch {
public:
    void Sample(Platform::Scene& scene);
    /// Objects of every screen, and listeners of every button, beyond their counts when first
    /// seen.
    int ObjectsOver() const { return objectsOver_; }
    int ListenersOver() const { return listenersOver_; }

private:
    std::vector<std::pair<std::string, int>> objects_;
    std::vector<std::pair<const void*, int>> listeners_;
    int objectsOver_ = 0, listenersOver_ = 0;
};

/// What the figures are taken from besides the scene.
struct Sources {
    const Platform::NullAudio& audio;
    const Platform::NullRenderer& renderer;
    const Platform::Cloud::FakeCloudService& cloud;
    /// The local store when the soak plays on it, else none (the fake).
    const Platform::Cloud::LocalCloudService* local = nullptr;
    const RoundLog& log;
    const PoolWatch& pools;
    const ScreenWatch& screens;
    /// FighterListeners of the player's fighter in the latest run's first shop, where its grid
    /// holds the starting record.
    int runStartListeners = 0;
    /// Feedback members the scene file listed, before any group played.
    int listedMembers = 0;
};

/// Feedback members held by every group of the scene.
int FeedbackMembers(const Platform::Scene& scene);

/// Listeners held by one fighter's events, those of its health, mana and shield included.
int FighterListeners(const Character* fighter);

/// Every figure of the scene now.
Figures Take(Platform::Scene& scene, const Sources& from);

/// The resident size of this process in KiB (VmRSS), 0 when it cannot be read.
long ResidentKiB();

/// The table of both figure sets with each bound; false when a figure at `lastRound` is over its
/// bound (a figure missing at the check round counts as 0 there).
bool PrintTable(const Figures& atCheck, const Figures& atEnd, int checkRound, int lastRound);

}  // namespace Velk::Engine::Soak
