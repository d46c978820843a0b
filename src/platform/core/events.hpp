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

    /// False when no listener has that identity. During a raise the listener is only marked: the
    /// raises already running still call it, and the list drops it once no raise is running.
    bool Remove(ListenerId id) { return state_->Remove(id); }

    void Clear() {
        State& state = *state_;
        if (state.raising == 0) {
            state.entries.clear();
            return;
        }
        for (const auto& e : state.entries) state.Mark(*e);
    }

    /// Live listeners (owners still alive).
    int Count() const {
        int n = 0;
        for (const auto& e : state_->entries) n += !e->removed && e->OwnerAlive() ? 1 : 0;
        return n;
    }

    /// Listeners held, dead or removed ones not yet dropped included: what the list takes.
    int Stored() const { return static_cast<int>(state_->entries.size()); }

    void Raise(Args... args) const {
        // A listener may destroy the event itself; the list it works on stays. The list is not
        // copied: listeners added meanwhile lie past `count`, and nothing leaves it until the last
        // raise running on it ends.
        const std::shared_ptr<State> state = state_;
        const std::uint64_t raise = ++state->raises;
        const std::size_t count = state->entries.size();
        ++state->raising;
        for (std::size_t i = 0; i < count; ++i) {
            Entry* entry = state->entries[i].get();
            // Removed before this raise began, or its owner is gone.
            if ((entry->removed && entry->removedAt < raise) || !entry->OwnerAlive()) {
                state->dirty = true;
                continue;
            }
            try {
                entry->handler(args...);
            } catch (...) {
                Log::Failure("event listener");
            }
        }
        if (--state->raising == 0 && state->dirty) state->Compact();
    }

    void operator()(Args... args) const { Raise(args...); }

private:
    friend class Connection;
    struct Entry {
        ListenerId id;
        Handler handler;
        std::shared_ptr<Lifeline> owner;  // null: unbound
        bool removed = false;
        std::uint64_t removedAt = 0;  // the number of raises begun when it was removed
        bool OwnerAlive() const { return !owner || owner->alive; }
    };
    struct State {
        // Boxed, so that a listener added during a raise cannot move the one running.
        std::vector<std::unique_ptr<Entry>> entries;
        std::uint64_t raises = 0;  // raises begun
        int raising = 0;           // raises running now
        bool dirty = false;        // something to drop once no raise runs

        void Mark(Entry& e) {
            if (e.removed) return;
            e.removed = true;
            e.removedAt = raises;
            dirty = true;
        }
        bool Remove(ListenerId id) {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                Entry& e = **it;
                if (e.id != id || e.removed) continue;
                if (raising > 0) Mark(e);
                else entries.erase(it);
                return true;
            }
            return false;
        }
        void Compact() {
            std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->removed || !e->OwnerAlive(); });
            dirty = false;
        }
    };

    ListenerId Insert(Handler handler, std::shared_ptr<Lifeline> owner) {
        ListenerId id = detail::NextListenerId();
        state_->entries.push_back(std::make_unique<Entry>(Entry{id, std::move(handler), std::move(owner)}));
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
        if (auto state = weak.lock()) state->Remove(id);
    });
}

}  // namespace Platform
