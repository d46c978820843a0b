/*
 * Gathers SDL events between frames into mouse, finger and letter key state, and hands out a
 * snapshot of it when a frame starts. Buttons, keys and fingers follow one scheme: a press is
 * marked as new, a release of a new press is put off, and NextFrame takes its snapshot before
 * carrying out what was put off. Pump therefore has to run before NextFrame for fresh events to
 * show in that frame.
 */
#include "platform/input/sdl_input.hpp"

#include "platform/core/logical_view.hpp"

#include <SDL.h>

#include <algorithm>

namespace Platform {

namespace {
// SDL numbers buttons left 1, middle 2, right 3; ours are left 0, right 1, middle 2.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

SdlInput::Finger* SdlInput::FindFinger(std::int64_t sdlId) {
    auto it =
        std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return !f.gone && f.sdlId == sdlId; });
    return it == fingers_.end() ? nullptr : &*it;
}

// A new press cancels a release still waiting, so down, up, down within one frame leaves the
// button held.
void SdlInput::Press(unsigned bits) {
    held_ |= bits;
    downThisFrame_ |= bits;
    releasePending_ &= ~bits;
}

// Splits the bits in two: those pressed since the last frame wait in releasePending_, the others
// drop now. Press(1) then Release(1) leaves held_ at 1 for the next snapshot, after which
// NextFrame clears it.
void SdlInput::Release(unsigned bits) {
    releasePending_ |= bits & downThisFrame_;
    held_ &= ~(bits & ~downThisFrame_);
}

bool SdlInput::Pump() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A quit request does not end the loop, so the events queued behind it are still handled.
        if (e.type == SDL_QUIT) open = false;
        else HandleEvent(e);
    }
    return open;
}

void SdlInput::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL copies every finger as mouse events; the finger events already tell it.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_ = {float(e.motion.x), float(e.motion.y)};
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            mouse_ = {float(e.button.x), float(e.button.y)};
            const int b = ButtonIndex(e.button.button);
            // Buttons without an index stop here, before -1 could be used as a shift count.
            if (b < 0) break;
            if (e.type == SDL_MOUSEBUTTONDOWN) Press(1u << b);
            else Release(1u << b);
            break;
        }
        case SDL_FINGERDOWN: {
            // Finger ids are the smallest not in use, as touch screens number them.
            int id = 0;
            while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) ++id;
            // SDL gives finger positions as fractions of the view, so x = 0.5 becomes half of
            // kLogicalWidth.
            const Vec2 p{e.tfinger.x * kLogicalWidth, e.tfinger.y * kLogicalHeight};
            // A finger already known under this SDL id keeps its own id and starts afresh, which
            // also drops a release that was waiting.
            if (Finger* f = FindFinger(e.tfinger.fingerId)) *f = {f->sdlId, f->id, p, true, false, false};
            else fingers_.push_back({e.tfinger.fingerId, id, p, true, false, false});
            break;
        }
        case SDL_FINGERMOTION:
            if (Finger* f = FindFinger(e.tfinger.fingerId))
                f->position = {e.tfinger.x * kLogicalWidth, e.tfinger.y * kLogicalHeight};
            break;
        case SDL_FINGERUP:
            if (Finger* f = FindFinger(e.tfinger.fingerId)) {
                f->position = {e.tfinger.x * kLogicalWidth, e.tfinger.y * kLogicalHeight};
                Lift(*f);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode sym = e.key.keysym.sym;
            // Letters are contiguous in SDL's keycodes, so SDLK_c is 2 past SDLK_a and yields bit
            // 4. Repeated key-down events just set the same bits again.
            if (sym < SDLK_a || sym > SDLK_z) break;
            const std::uint32_t bit = KeyBit(char('a' + (sym - SDLK_a)));
            if (e.type == SDL_KEYDOWN) {
                keysHeld_ |= bit;
                keysDownThisFrame_ |= bit;
                keysReleasePending_ &= ~bit;
            } else {
                keysReleasePending_ |= bit & keysDownThisFrame_;
                keysHeld_ &= ~(bit & ~keysDownThisFrame_);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            // Releases that happen outside the window never arrive; let go of everything.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                Release(held_);
                // The waiting releases are noted before keysHeld_ is cut down to the keys pressed
                // since the last frame, which are still to be seen once.
                keysReleasePending_ |= keysHeld_ & keysDownThisFrame_;
                keysHeld_ &= keysDownThisFrame_;
                for (Finger& f : fingers_) Lift(f);
            }
            break;
        default:
            break;
    }
}

// A finger marked gone is no longer found by FindFinger, whereas one with a waiting release still
// is and can keep moving until the snapshot.
void SdlInput::Lift(Finger& f) {
    if (f.downThisFrame) f.releasePending = true;
    else f.gone = true;
}

InputFrame SdlInput::NextFrame() {
    InputFrame frame;
    frame.mousePosition = mouse_;
    frame.mouseButtons = held_;
    // Leaving out a lifted finger is what makes Input report it as ended. Its entry still held its
    // id until now, so a finger put down meanwhile got another one.
    for (const Finger& f : fingers_)
        if (!f.gone) frame.touches.push_back({f.id, f.position});

    held_ &= ~releasePending_;
    releasePending_ = 0;
    downThisFrame_ = 0;
    // Copied before the waiting releases are applied, so that HeldKeys matches the frame being
    // returned.
    keysSeen_ = keysHeld_;
    keysHeld_ &= ~keysReleasePending_;
    keysReleasePending_ = 0;
    keysDownThisFrame_ = 0;
    // From here the ids of removed fingers are free for reuse.
    std::erase_if(fingers_, [](const Finger& f) { return f.releasePending || f.gone; });
    for (Finger& f : fingers_) f.downThisFrame = false;
    return frame;
}

}  // namespace Platform
