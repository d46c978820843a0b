#pragma once
// Lifetime of scene things and the checked handle that outlives them.
#include <memory>
#include <stdexcept>

namespace Platform {

/// Shared between a live thing and every handle to it; `alive` turns false when it is destroyed.
struct Lifeline {
    bool alive = true;
};

/// Base of everything the scene owns and hands out by `Ref`.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<Lifeline>& Life() const { return life_; }
    bool IsAlive() const { return life_->alive; }

protected:
    friend class Scene;  // marks things dead at the end of the frame, before freeing them
    std::shared_ptr<Lifeline> life_ = std::make_shared<Lifeline>();
};

/// A checked handle: reads as none once its target has been destroyed. Copyable, cheap, safe to
/// keep in timers, tweens, listeners and lists after the target is gone.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = target->Life();
    }
    /// From the parts of a handle kept apart (Lifeline() and Raw()), dead or alive.
    Ref(std::shared_ptr<Platform::Lifeline> life, T* raw) : life_(std::move(life)), ptr_(life_ ? raw : nullptr) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : life_(other.Lifeline()), ptr_(other.Raw()) {}

    /// The target, or nullptr when none was set or it has been destroyed.
    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* p = Get();
        if (!p) throw std::logic_error("use of a destroyed or empty reference");
        return p;
    }
    T& operator*() const { return *operator->(); }

    /// True when a target was set, even if it has been destroyed since.
    bool IsSet() const { return life_ != nullptr; }
    /// The pointer as stored, alive or not; never dereference it without checking.
    T* Raw() const { return ptr_; }
    const std::shared_ptr<Platform::Lifeline>& Lifeline() const { return life_; }
    void Reset() { *this = Ref(); }

    template <typename U>
    Ref<U> As() const {
        U* p = dynamic_cast<U*>(Get());
        return p ? Ref<U>(p) : Ref<U>();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.ptr_ == b.ptr_ && a.life_ == b.life_; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<Platform::Lifeline> life_;
    T* ptr_ = nullptr;
};

}  // namespace Platform
