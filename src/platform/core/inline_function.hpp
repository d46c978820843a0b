#pragma once
// A move-only callable that keeps a small closure inside itself, so that storing one (a tween's
// step, its completion) allocates nothing. A closure too large, or one that may throw while it
// moves, goes to the heap as std::function would put it.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Platform {

template <typename Signature, std::size_t Size = 48>
class InlineFunction;

template <typename R, typename... Args, std::size_t Size>
class InlineFunction<R(Args...), Size> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}

    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, InlineFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
        InlineFunction(F&& f) {
        using Fn = std::decay_t<F>;
        // A null function pointer or an empty std::function makes an empty one (a function
        // itself, passed by reference, is never null).
        if constexpr (std::is_pointer_v<std::remove_reference_t<F>> || requires(const Fn& g) { g.target_type(); })
            if (!f) return;
        if constexpr (kFitsInside<Fn>) {
            ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(f));
            ops_ = &kInside<Fn>;
        } else {
            ::new (static_cast<void*>(storage_)) Fn*(new Fn(std::forward<F>(f)));
            ops_ = &kOnHeap<Fn>;
        }
    }

    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }

    R operator()(Args... args) { return ops_->call(storage_, std::forward<Args>(args)...); }

private:
    struct Ops {
        R (*call)(void* self, Args&&... args);
        void (*move)(void* to, void* from);  // leaves `from` to be destroyed (a heap one hands its pointer over)
        void (*destroy)(void* self);
    };

    template <typename Fn>
    static constexpr bool kFitsInside =
        sizeof(Fn) <= Size && alignof(Fn) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<Fn>;

    template <typename Fn>
    static constexpr Ops kInside{
        [](void* self, Args&&... args) -> R { return (*static_cast<Fn*>(self))(std::forward<Args>(args)...); },
        [](void* to, void* from) { ::new (to) Fn(std::move(*static_cast<Fn*>(from))); },
        [](void* self) { static_cast<Fn*>(self)->~Fn(); },
    };
    template <typename Fn>
    static constexpr Ops kOnHeap{
        [](void* self, Args&&... args) -> R { return (**static_cast<Fn**>(self))(std::forward<Args>(args)...); },
        [](void* to, void* from) { ::new (to) Fn*(std::exchange(*static_cast<Fn**>(from), nullptr)); },
        [](void* self) { delete *static_cast<Fn**>(self); },
    };

    void MoveFrom(InlineFunction& other) noexcept {
        if (!other.ops_) return;
        other.ops_->move(storage_, other.storage_);
        other.ops_->destroy(other.storage_);
        ops_ = std::exchange(other.ops_, nullptr);
    }

    void Reset() {
        if (ops_) std::exchange(ops_, nullptr)->destroy(storage_);
    }

    alignas(std::max_align_t) unsigned char storage_[Size];
    const Ops* ops_ = nullptr;
};

}  // namespace Platform
