#pragma once
// Touches and mouse buttons of the current frame, each with its position and whether it began
// this frame. Positions are logical pixels (core/logical_view.hpp): origin top-left, y down; the camera maps
// them to the world.
#include "platform/core/math.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Platform {

class Scene;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position{};
    /// Movement since the last frame; zero in the frame it began.
    Vec2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

/// What a source reports for one frame: what is held down, and where.
struct InputFrame {
    struct Contact {
        int id = 0;
        Vec2 position{};
    };
    std::vector<Contact> touches;
    Vec2 mousePosition{};
    /// Bit b set: mouse button b is held (0 left, 1 right, 2 middle).
    unsigned mouseButtons = 0;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    /// The state for the frame being started; called once a frame.
    virtual InputFrame NextFrame() = 0;
    /// Letter keys held in the frame NextFrame gave last: bit k for the letter 'a' + k.
    virtual std::uint32_t HeldKeys() { return 0; }
};

/// The bit of a letter key in HeldKeys ('a' to 'z', either case); 0 for anything else.
std::uint32_t KeyBit(char letter);

/// Frames queued by a test, one used per frame. Once the queue runs dry nothing is held and the
/// mouse stays where it was last.
class ScriptedInput : public InputSource {
public:
    void Push(InputFrame frame);
    /// `frames` copies of the same frame: a press held that long.
    void Hold(const InputFrame& frame, int frames);
    size_t Pending() const { return frames_.size(); }
    InputFrame NextFrame() override;
    /// The letter keys held from the next frame on, until set again ("" for none).
    void SetHeldKeys(std::string_view letters);
    std::uint32_t HeldKeys() override { return keys_; }

private:
    std::deque<InputFrame> frames_;
    Vec2 lastMouse_{};
    std::uint32_t keys_ = 0;
};

enum class PointerPhase { Down, Move, Up };

/// One pointer event of the frame. The mouse's left button is pointer kMouse, its right button
/// pointer kMouseRight; fingers are their finger ids (0 and up).
struct PointerEvent {
    static constexpr int kMouse = -1;
    static constexpr int kMouseRight = -2;
    int pointerId = kMouse;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position{};
    /// Movement since the last frame (moves only).
    Vec2 delta{};
    /// The pointer is held (a drag, for moves).
    bool pressed = false;
};

/// Takes an event (true: nobody after it sees the event) or lets it pass (false).
using PointerReceiver = std::function<bool(const PointerEvent&)>;

/// Who sees pointer events first: lower values first, equal values in the order added.
namespace ReceiverPriority {
inline constexpr int kInterface = 0;
inline constexpr int kColliders = 100;
}  // namespace ReceiverPriority

/// The input state of one scene, refreshed from its source in the scene's input stage.
/// Installs itself as the scene's input stage hook and removes it when destroyed; it must not
/// outlive the scene or the source, both owned by the caller. One Input per scene.
class Input {
public:
    Input(Scene& scene, InputSource& source);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// The input attached to `scene`, or nullptr.
    static Input* Of(const Scene& scene);

    /// Offers every pointer event of the input stage to `receiver`, after those of lower
    /// `priority`. The id is for RemoveReceiver; a receiver removed during a dispatch sees no more.
    std::uint64_t AddReceiver(int priority, PointerReceiver receiver);
    void RemoveReceiver(std::uint64_t id);
    /// Offers `event` to the receivers in order until one takes it; false when none did.
    bool Dispatch(const PointerEvent& event);

    /// Takes the next frame from the source (the input stage calls this).
    void Update();
    /// This frame's state from `frame` and the previous frame's.
    void Apply(const InputFrame& frame);
    /// The pointer events of the frame applied last, in the order they are dispatched.
    std::vector<PointerEvent> PointerEvents() const;

    /// Held touches, then those that ended this frame.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    /// Throws std::out_of_range outside [0, touchCount()).
    const Touch& GetTouch(int index) const { return touches_.at(size_t(index)); }

    Vec2 mousePosition() const { return mousePosition_; }
    /// Held this frame.
    bool GetMouseButton(int button) const { return Bit(held_, button); }
    /// Pressed this frame.
    bool GetMouseButtonDown(int button) const { return Bit(held_ & ~previousHeld_, button); }
    /// Released this frame.
    bool GetMouseButtonUp(int button) const { return Bit(previousHeld_ & ~held_, button); }
    /// A letter key held this frame.
    bool GetKey(char letter) const { return (keys_ & KeyBit(letter)) != 0; }
    /// A letter key that went down this frame (held now, not in the frame before).
    bool GetKeyDown(char letter) const { return (keys_ & ~previousKeys_ & KeyBit(letter)) != 0; }
    /// This frame's letter keys (HeldKeys' bits) after the previous frame's.
    void ApplyKeys(std::uint32_t held);

private:
    static bool Bit(unsigned mask, int b) { return b >= 0 && b < 32 && ((mask >> b) & 1u); }

    Scene& scene_;
    InputSource& source_;
    std::uint64_t hook_ = 0;
    struct Receiver {
        std::uint64_t id = 0;
        int priority = 0;
        std::shared_ptr<PointerReceiver> fn;  // shared: a dispatch keeps it alive past removal
    };
    std::vector<Receiver> receivers_;
    std::uint64_t nextReceiverId_ = 0;
    Vec2 previousMouse_{};
    std::vector<Touch> touches_;
    std::vector<InputFrame::Contact> previousTouches_;
    Vec2 mousePosition_{};
    unsigned held_ = 0;
    unsigned previousHeld_ = 0;
    std::uint32_t keys_ = 0;
    std::uint32_t previousKeys_ = 0;
};

}  // namespace Platform
