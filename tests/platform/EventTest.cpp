#include "platform/Event.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace {

using platform::Event;

struct Listener : platform::ComponentOf<Listener> {};

TEST(EventTest, RaiseCallsHandlersInSubscriptionOrderWithTheArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    event.Subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Raise(7, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x"}));
}

// The raise in progress walks its snapshot: a handler that unsubscribes itself, or another,
// or subscribes a new one, changes only the next raise.
TEST(EventTest, ChangesDuringRaiseApplyFromTheNextRaise) {
    Event<> event;
    std::vector<std::string> calls;
    int self = 0;
    int other = 0;
    self = event.Subscribe([&] {
        calls.push_back("self");
        event.Unsubscribe(self);
        event.Unsubscribe(other);
        event.Subscribe([&] { calls.push_back("late"); });
    });
    other = event.Subscribe([&] { calls.push_back("other"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "other"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, std::vector<std::string>{"late"});
}

TEST(EventTest, UnsubscribeRemovesOnlyThatHandler) {
    Event<> event;
    int a = 0;
    int b = 0;
    const int tokenA = event.Subscribe([&] { ++a; });
    event.Subscribe([&] { ++b; });
    event.Unsubscribe(tokenA);
    event.Unsubscribe(tokenA);  // twice is harmless
    event.Unsubscribe(12345);   // unknown token is harmless
    event.Raise();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(EventTest, EmptyEventAndEmptyHandler) {
    Event<> event;
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise();  // nothing to call
    EXPECT_EQ(event.Subscribe(nullptr), 0);
    EXPECT_FALSE(event.HasSubscribers());
}

// A cloned component must not inherit the listeners of its template.
TEST(EventTest, CopiesStartWithoutHandlers) {
    Event<> original;
    int calls = 0;
    original.Subscribe([&] { ++calls; });
    Event<> copy(original);
    Event<> assigned;
    assigned = original;
    copy.Raise();
    assigned.Raise();
    EXPECT_EQ(calls, 0);
    original.Raise();
    EXPECT_EQ(calls, 1);
}

// Subscriptions from several threads at once: none is lost to a lost update.
TEST(EventTest, ConcurrentSubscriptionsAreAllKept) {
    Event<> event;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                event.Subscribe([&] { ++calls; });
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    event.Raise();
    EXPECT_EQ(calls.load(), 800);
}

// Raised while other threads subscribe and unsubscribe, each raise calls one whole list: only
// handlers still subscribed by their thread, never one twice. ThreadSanitizer watches the list
// being swapped under the raise.
TEST(EventTest, RaisingWhileOthersSubscribeCallsWholeSnapshots) {
    constexpr int kThreads = 4;
    constexpr int kEach = 50;
    Event<int> event;
    std::atomic<int> subscribed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            std::vector<int> tokens;
            for (int i = 0; i < kEach; ++i) {
                ++subscribed;
                tokens.push_back(event.Subscribe([](int) {}));
            }
            for (int token : tokens) {
                event.Unsubscribe(token);
            }
        });
    }
    int most = 0;
    for (int raise = 0; raise < 200; ++raise) {
        std::atomic<int> calls{0};
        const int mine = event.Subscribe([&calls](int) { ++calls; });  // counts itself, then goes
        const std::size_t before = event.SubscriberCount();
        event.Raise(raise);
        EXPECT_EQ(calls.load(), 1);
        event.Unsubscribe(mine);
        most = std::max(most, static_cast<int>(before));
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(subscribed.load(), kThreads * kEach);
    EXPECT_LE(most, kThreads * kEach + 1);
    EXPECT_EQ(event.SubscriberCount(), 0u);  // every unsubscription kept too
}

// A panel that subscribed and was destroyed without unsubscribing is not called any more.
TEST(EventTest, HandlerOfADestroyedOwnerIsSkipped) {
    platform::Engine engine;
    Event<int> placed;
    auto* kept = platform::CreateObject("UIManager")->AddComponent<Listener>();
    auto* gone = platform::CreateObject("Hint")->AddComponent<Listener>();
    std::vector<std::string> calls;
    placed.Subscribe(kept, [&](int n) { calls.push_back("kept" + std::to_string(n)); });
    placed.Subscribe(gone, [&](int n) { calls.push_back("gone" + std::to_string(n)); });
    placed.Raise(1);
    platform::DestroyImmediate(&gone->Object());
    placed.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept1", "gone1", "kept2"}));
    EXPECT_EQ(placed.SubscriberCount(), 1u);
}

// Destroyed at the end of the frame: the owner still counts until it is really gone.
TEST(EventTest, OwnerAwaitingDeferredDestroyIsStillCalled) {
    platform::Engine engine;
    Event<> event;
    auto* owner = platform::CreateObject("Panel")->AddComponent<Listener>();
    int calls = 0;
    event.Subscribe(owner, [&] { ++calls; });
    engine.SetStageHook(platform::Stage::Render, [&] { event.Raise(); });
    platform::Destroy(&owner->Object());
    engine.Step();  // raised during the frame, before the deferred destroy
    engine.Step();  // gone now
    EXPECT_EQ(calls, 1);
}

}  // namespace
