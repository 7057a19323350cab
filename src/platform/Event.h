#pragma once

// A small event: `PlantFinishedGrowing`, `onPlacedObject`, the AR camera's frame event.
//
// Subscribe and Unsubscribe never change the subscriber list in place: under the event's lock
// they build a new immutable list from the current one and swap it in, so a subscription made
// from another thread is never lost. Raise takes a snapshot of the list (a shared reference,
// under the same lock) and calls the handlers outside the lock, so a handler may unsubscribe
// itself (or subscribe others) while the event is being raised; changes apply from the next
// Raise on. Raising allocates nothing. (A lock and a shared_ptr rather than an atomic
// shared_ptr: libc++ has none, and the lock is what ThreadSanitizer can follow.)
//
// A handler subscribed with an owner component is skipped once that component is destroyed,
// and dropped from the list at the next change of the list.
//
// Copying a component copies its events empty: a cloned plant starts with no listeners.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Listeners belong to the event they subscribed to, not to its copies.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    // Returns a token for Unsubscribe. An empty handler is ignored (token 0).
    int Subscribe(Handler handler) { return Add(Entry{0, std::move(handler), Handle{}}); }

    // The handler is skipped once `owner` is destroyed. A null owner means no owner.
    int Subscribe(const Component* owner, Handler handler) {
        return Add(Entry{0, std::move(handler), owner ? owner->GetHandle() : Handle{}});
    }

    void Unsubscribe(int token) {
        if (token == 0) {
            return;
        }
        Replace([token](const Entry& entry) { return entry.token != token && entry.IsLive(); }, nullptr);
    }

    // Drops every handler.
    void Clear() {
        std::shared_ptr<const List> dropped;  // the handlers are destroyed outside the lock
        const std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(list_);
    }

    // Calls every handler subscribed before this call, in subscription order.
    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = Snapshot();
        if (!snapshot) {
            return;
        }
        for (const Entry& entry : *snapshot) {
            if (entry.IsLive()) {
                entry.handler(args...);
            }
        }
    }

    // True when some live handler would be called.
    bool HasSubscribers() const { return SubscriberCount() > 0; }

    std::size_t SubscriberCount() const {
        const std::shared_ptr<const List> snapshot = Snapshot();
        std::size_t count = 0;
        if (snapshot) {
            for (const Entry& entry : *snapshot) {
                count += entry.IsLive() ? 1 : 0;
            }
        }
        return count;
    }

private:
    struct Entry {
        int token;
        Handler handler;
        Handle owner;  // none: the handler has no owner and lives until unsubscribed
        bool IsLive() const {
            return !owner || detail::ResolveHandle(owner, detail::SlotKind::Component) != nullptr;
        }
    };
    using List = std::vector<Entry>;

    int Add(Entry entry) {
        if (!entry.handler) {
            return 0;
        }
        entry.token = nextToken_.fetch_add(1) + 1;
        const int token = entry.token;
        Replace([](const Entry& kept) { return kept.IsLive(); }, &entry);
        return token;
    }

    std::shared_ptr<const List> Snapshot() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return list_;
    }

    // Swaps in a copy of the list that keeps the entries `keep` accepts, plus `added`.
    template <class Keep>
    void Replace(Keep keep, const Entry* added) {
        std::shared_ptr<const List> replaced;  // dropped handlers are destroyed outside the lock
        const std::lock_guard<std::mutex> lock(mutex_);
        auto next = std::make_shared<List>();
        if (list_) {
            next->reserve(list_->size() + 1);
            for (const Entry& entry : *list_) {
                if (keep(entry)) {
                    next->push_back(entry);
                }
            }
        }
        if (added) {
            next->push_back(*added);
        }
        replaced = std::move(list_);
        if (!next->empty()) {
            list_ = std::move(next);
        }
    }

    mutable std::mutex mutex_;          // guards list_ (the pointer, not the list: lists never change)
    std::shared_ptr<const List> list_;  // none while nobody is subscribed
    std::atomic<int> nextToken_{0};
};

}  // namespace platform
