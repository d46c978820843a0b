#pragma once
// Observer events: listeners run synchronously, in the order they were added.
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

/// Identity of one added listener; 0 is never handed out.
using ListenerId = std::uint64_t;

namespace detail {
inline ListenerId NextListenerId() {
    static ListenerId next = 0;
    return ++next;
}
}  // namespace detail

class Connection;

/// An event with arguments `Args`. A raise works on the listener list as it stood when the raise
/// began: listeners added during it wait for the next raise, listeners removed during it still
/// run in it. A listener bound to an owner is skipped, and dropped, once the owner is destroyed.
/// A listener that throws is logged; the others still run.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    ListenerId Add(Handler handler) { return Insert(std::move(handler), nullptr); }

    /// The listener lives as long as `owner`: it is never called after the owner is destroyed.
    ListenerId Add(const Object& owner, Handler handler) { return Insert(std::move(handler), owner.Life()); }

    /// Adds and returns a connection that removes the listener when it goes out of scope.
    [[nodiscard]] Connection Connect(Handler handler);

    /// False when no listener has that identity.
    bool Remove(ListenerId id) {
        auto& list = state_->entries;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)->id == id) {
                list.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear() { state_->entries.clear(); }

    /// Live listeners (owners still alive).
    int Count() const {
        int n = 0;
        for (const auto& e : state_->entries) n += e->OwnerAlive() ? 1 : 0;
        return n;
    }

    void Raise(Args... args) const {
        // A listener may destroy the event itself; the list it works on stays.
        const std::shared_ptr<State> state = state_;
        std::vector<std::shared_ptr<Entry>> snapshot = state->entries;
        bool anyDead = false;
        for (const auto& entry : snapshot) {
            if (!entry->OwnerAlive()) {
                anyDead = true;
                continue;
            }
            try {
                entry->handler(args...);
            } catch (...) {
                Log::Failure("event listener");
            }
        }
        if (anyDead) {
            std::erase_if(state->entries, [](const std::shared_ptr<Entry>& e) { return !e->OwnerAlive(); });
        }
    }

    void operator()(Args... args) const { Raise(args...); }

private:
    friend class Connection;
    struct Entry {
        ListenerId id;
        Handler handler;
        std::shared_ptr<Lifeline> owner;  // null: unbound
        bool OwnerAlive() const { return !owner || owner->alive; }
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
    };

    ListenerId Insert(Handler handler, std::shared_ptr<Lifeline> owner) {
        ListenerId id = detail::NextListenerId();
        state_->entries.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), std::move(owner)}));
        return id;
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

/// Removes its listener when destroyed; safe if the event is gone first. Move-only.
class Connection {
public:
    Connection() = default;
    Connection(Connection&& other) noexcept : remove_(std::move(other.remove_)) { other.remove_ = nullptr; }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            remove_ = std::move(other.remove_);
            other.remove_ = nullptr;
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (remove_) {
            auto f = std::move(remove_);
            remove_ = nullptr;
            f();
        }
    }
    bool Connected() const { return static_cast<bool>(remove_); }

private:
    template <typename... Args>
    friend class Event;
    explicit Connection(std::function<void()> remove) : remove_(std::move(remove)) {}
    std::function<void()> remove_;
};

template <typename... Args>
Connection Event<Args...>::Connect(Handler handler) {
    ListenerId id = Add(std::move(handler));
    std::weak_ptr<State> weak = state_;
    return Connection([weak, id] {
        if (auto state = weak.lock()) {
            std::erase_if(state->entries, [id](const std::shared_ptr<Entry>& e) { return e->id == id; });
        }
    });
}

}  // namespace Platform
