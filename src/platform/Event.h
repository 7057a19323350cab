#pragma once

// A small event: `PlantFinishedGrowing`, `onPlacedObject`, the AR camera's frame event.
//
// Subscribe and Unsubscribe never change the subscriber list in place: they build a new
// immutable list and swap it in with compare-and-swap, so a subscription made from another
// thread is never lost. Raise walks a snapshot of the list, so a handler may unsubscribe
// itself (or subscribe others) while the event is being raised; changes apply from the next
// Raise on. Raising allocates nothing.
//
// A handler subscribed with an owner component is skipped once that component is destroyed,
// and dropped from the list at the next change of the list.
//
// Copying a component copies its events empty: a cloned plant starts with no listeners.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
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
    void Clear() { list_.store(nullptr); }

    // Calls every handler subscribed before this call, in subscription order.
    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = list_.load();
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
        const std::shared_ptr<const List> snapshot = list_.load();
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

    // Swaps in a copy of the list that keeps the entries `keep` accepts, plus `added`.
    template <class Keep>
    void Replace(Keep keep, const Entry* added) {
        std::shared_ptr<const List> current = list_.load();
        for (;;) {
            auto next = std::make_shared<List>();
            if (current) {
                next->reserve(current->size() + 1);
                for (const Entry& entry : *current) {
                    if (keep(entry)) {
                        next->push_back(entry);
                    }
                }
            }
            if (added) {
                next->push_back(*added);
            }
            std::shared_ptr<const List> desired = next->empty() ? nullptr : std::move(next);
            if (list_.compare_exchange_weak(current, desired)) {
                return;
            }
        }
    }

    mutable std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<int> nextToken_{0};
};

}  // namespace platform
