/*
 * Checks that a Singleton builds its instance once, even when many threads ask at the same time,
 * and that a constructor that throws can be tried again. Counters outside the types record each
 * construction, so no other test in the process may create the same singletons.
 */
#include "utils/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using Quarnwell::Utils::Singleton;

namespace {

std::atomic<int> constructions{0};
std::atomic<int> failingAttempts{0};

struct Registry {
    // Yields while being built, so that racing first calls would overlap here.
    Registry() {
        constructions.fetch_add(1);
        for (int i = 0; i < 1000; ++i) std::this_thread::yield();
    }
    int value = 42;
};

struct FailsOnce {
    FailsOnce() {
        if (failingAttempts.fetch_add(1) == 0) throw std::runtime_error("first try fails");
    }
};

}  // namespace

TEST(SingletonTest, CreatedOnceUnderContention) {
    constexpr int kThreads = 16;
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    // Each thread writes only its own slot, and the slots are read after the joins, so the vector
    // needs no lock.
    std::vector<Registry*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            ready.fetch_add(1);
            while (!go.load()) std::this_thread::yield();
            seen[i] = &Singleton<Registry>::Instance();
        });
    }
    while (ready.load() < kThreads) std::this_thread::yield();
    // Released only when all 16 threads are waiting, so that their first calls collide.
    go.store(true);
    for (auto& t : threads) t.join();

    EXPECT_EQ(constructions.load(), 1);
    for (Registry* r : seen) EXPECT_EQ(r, seen[0]);
    EXPECT_EQ(&Singleton<Registry>::Instance(), seen[0]);
    EXPECT_EQ(seen[0]->value, 42);
}

TEST(SingletonTest, AFailedConstructionLeavesNoInstanceAndIsRetried) {
    EXPECT_THROW(Singleton<FailsOnce>::Instance(), std::runtime_error);
    // The lock was released and nothing was stored: the next call builds it.
    EXPECT_NO_THROW(Singleton<FailsOnce>::Instance());
    // One attempt that threw and one that succeeded.
    EXPECT_EQ(failingAttempts.load(), 2);
}
