#pragma once
// The input source of the window: SDL's mouse and finger events, gathered between frames.
#include "platform/input/input.hpp"

#include <cstdint>
#include <vector>

union SDL_Event;

namespace Platform {

/// Positions come from SDL already mapped to the renderer's logical view (an SdlRenderer sets it).
/// A press released before the frame that would have seen it is held for that one frame, so
/// every press shows up as begun once.
class SdlInput : public InputSource {
public:
    /// Takes every event SDL has queued. False once the window has been asked to close.
    bool Pump();
    /// One event; those that are not input are ignored.
    void HandleEvent(const SDL_Event& event);
    InputFrame NextFrame() override;
    std::uint32_t HeldKeys() override { return keysSeen_; }

private:
    struct Finger {
        std::int64_t sdlId = 0;
        int id = 0;
        Vec2 position{};
        bool downThisFrame = false;
        bool releasePending = false;
        /// Lifted and no longer reported; keeps its id until the next frame, so a finger put down
        /// meanwhile is not taken for this one moving.
        bool gone = false;
    };
    Finger* FindFinger(std::int64_t sdlId);
    /// A finger put down this frame is still seen once; any other is gone at once.
    static void Lift(Finger& f);
    void Press(unsigned bits);
    void Release(unsigned bits);

    std::vector<Finger> fingers_;
    Vec2 mouse_{};
    unsigned held_ = 0;
    unsigned downThisFrame_ = 0;
    unsigned releasePending_ = 0;
    // Letter keys, as the mouse buttons: a key let go before a frame saw it is held for one frame.
    std::uint32_t keysHeld_ = 0;
    std::uint32_t keysDownThisFrame_ = 0;
    std::uint32_t keysReleasePending_ = 0;
    std::uint32_t keysSeen_ = 0;
};

}  // namespace Platform
