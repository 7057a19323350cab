// The subscriber, the lambda form, and records written from several threads.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <map>
#include <set>
#include <thread>

#include "LogTestSupport.h"
#include "diagnostics/Log.h"

using diagnostics_test::Field;
using diagnostics_test::LogCapture;
using diagnostics_test::SplitRecords;
using Quarnwell::DebugUtils::Log;
using Quarnwell::DebugUtils::LogTags;

TEST(LogSubscriber, GetsTheRawMessageOncePerRecord) {
    LogCapture capture;
    std::vector<std::string> told;
    // The subscriber holds told by reference, and told is destroyed before capture clears the
    // subscriber, so nothing may be logged once told is gone. It stores copies because a
    // string_view owns no text.
    Log::LoggedLine = [&told](std::string_view line) { told.emplace_back(line); };

    Log::Debug("line one\r\nsays \"two\"\t!");
    Log::Error("second");

    // The subscriber sees the CR LF, quotes and tab as they were passed in; escaping affects the
    // written record alone.
    EXPECT_EQ(told, (std::vector<std::string>{"line one\r\nsays \"two\"\t!", "second"}));
    EXPECT_EQ(SplitRecords(capture.Output()).size(), 2u);
}

TEST(LogSubscriber, LoggingFromTheSubscriberWritesANestedRecordAfterTheOuterOne) {
    LogCapture capture;
    std::vector<std::string> told;
    Log::LoggedLine = [&told](std::string_view line) {
        told.emplace_back(line);
        // Warn calls this subscriber again, with "nested"; the comparison ends the recursion
        // there.
        if (line == "outer") {
            Log::Warn("nested");
        }
    };

    Log::Debug("outer");

    const std::vector<std::string> records = SplitRecords(capture.Output());
    // The outer record must be complete before the subscriber runs, otherwise the nested one would
    // come first or cut into it. A log that held a plain mutex during the call would hang on the
    // nested Warn.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Field(records[0], "message"), "outer");
    EXPECT_EQ(Field(records[1], "message"), "nested");
    EXPECT_EQ(told, (std::vector<std::string>{"outer", "nested"}));
}

TEST(LogSubscriber, AFailingSubscriberLeavesTheRecordWrittenAndTheLogUsable) {
    LogCapture capture;
    Log::LoggedLine = [](std::string_view) { throw std::runtime_error("subscriber broke"); };
    // The exception travels through Log::Debug to its caller, after the record has been written.
    EXPECT_THROW(Log::Debug("first"), std::runtime_error);
    // Without this the second Debug would throw as well and end the test.
    Log::LoggedLine = nullptr;
    Log::Debug("second");  // would block forever if the lock had been kept

    const std::vector<std::string> records = SplitRecords(capture.Output());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Field(records[0], "message"), "first");
}

TEST(LogDebugLambda, WritesWhatTheFunctionReturnsAndNothingForNone) {
    LogCapture capture;
    int told = 0;
    Log::LoggedLine = [&told](std::string_view) { ++told; };
    int calls = 0;

    // The return type is spelled out because returning std::nullopt alone would make it nullopt_t,
    // not an optional string.
    Log::DebugLambda([&calls]() -> std::optional<std::string> {
        ++calls;
        return std::nullopt;
    });
    EXPECT_EQ(capture.Output(), "");
    EXPECT_EQ(told, 0);

    Log::DebugLambda([&calls]() -> std::optional<std::string> {
        ++calls;
        return "built \"late\"";
    });
    const std::vector<std::string> records = SplitRecords(capture.Output());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Field(records[0], "logLevel"), "Debug");
    EXPECT_EQ(Field(records[0], "message"), "built \\\"late\\\"");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(told, 1);
}

TEST(LogThreads, RecordsFromEightThreadsNeverInterleave) {
    constexpr int threadCount = 8;
    constexpr int recordsPerThread = 25;
    LogCapture capture;
    {
        // All writers exist before any logs, so that no thread id is reused by a later thread.
        std::latch allStarted(threadCount);
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([t, &allStarted] {
                // Blocks until threadCount threads have arrived, so the latch's count must equal
                // the number of threads started or they wait forever.
                allStarted.arrive_and_wait();
                for (int r = 0; r < recordsPerThread; ++r) {
                    // The line feed is written as "<br>", which the check below uses to cut the
                    // writer's name from the message.
                    Log::Debug("thread " + std::to_string(t) + "\nrecord " + std::to_string(r),
                               LogTags{{"thread-" + std::to_string(t)}});
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    }

    // Every record is whole and well-formed, and all records of one writer carry one thread id.
    const std::vector<std::string> records = SplitRecords(capture.Output());
    ASSERT_EQ(records.size(), static_cast<std::size_t>(threadCount * recordsPerThread));
    std::map<std::string, std::set<std::string>> idsByWriter;
    std::map<std::string, int> countByWriter;
    for (const std::string& record : records) {
        const std::optional<std::string> message = Field(record, "message");
        const std::optional<std::string> thread = Field(record, "thread");
        ASSERT_TRUE(message && thread) << record;
        // "thread 3<br>record 7" gives "thread 3"; dropping its first 7 characters leaves "3" for
        // the tag "thread-3". A mismatch would mean that message and tags came from different
        // calls.
        const std::string writer = message->substr(0, message->find("<br>"));
        idsByWriter[writer].insert(*thread);
        ++countByWriter[writer];
        EXPECT_THAT(record, testing::HasSubstr("\t\"tags\": [\"thread-" + writer.substr(7) + "\"],\n"));
    }
    ASSERT_EQ(idsByWriter.size(), static_cast<std::size_t>(threadCount));
    std::set<std::string> allIds;
    for (const auto& [writer, ids] : idsByWriter) {
        EXPECT_EQ(ids.size(), 1u) << writer;
        EXPECT_EQ(countByWriter[writer], recordsPerThread) << writer;
        allIds.insert(ids.begin(), ids.end());
    }
    // One id per writer and eight ids overall means that no two writers share one.
    EXPECT_EQ(allIds.size(), static_cast<std::size_t>(threadCount));
}

TEST(LogThreads, SubscriberAndStartTimeMayBeReplacedWhileOthersLog) {
    constexpr int writerCount = 4;
    constexpr int recordsPerWriter = 50;
    LogCapture capture;
    std::atomic<int> toldFirst{0};
    std::atomic<int> toldSecond{0};
    std::atomic<int> writersLeft{writerCount};
    // Set before the writers start, so records logged before the first swap are counted too; later
    // swaps put one counter in place of the other and leave no moment without a subscriber
    // assigned.
    Log::LoggedLine = [&toldSecond](std::string_view) { ++toldSecond; };
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < writerCount; ++t) {
            threads.emplace_back([&writersLeft] {
                for (int r = 0; r < recordsPerWriter; ++r) {
                    Log::Debug("busy", LogTags{{"replace"}});
                }
                --writersLeft;
            });
        }
        // Swaps the subscriber and sets the start time (to the clock's fixed now) until every
        // writer is done, and once more after.
        threads.emplace_back([&] {
            // The test on round guarantees one swap even if the writers have finished before this
            // thread gets going.
            for (int round = 0; writersLeft.load() > 0 || round == 0; ++round) {
                if (round % 2 == 0) {
                    Log::LoggedLine = [&toldFirst](std::string_view) { ++toldFirst; };
                } else {
                    Log::LoggedLine = [&toldSecond](std::string_view) { ++toldSecond; };
                }
                Log::startTime = capture.clock.Now();
            }
        });
        for (std::thread& thread : threads) {
            thread.join();
        }
    }

    const std::vector<std::string> records = SplitRecords(capture.Output());
    ASSERT_EQ(records.size(), static_cast<std::size_t>(writerCount * recordsPerWriter));
    for (const std::string& record : records) {
        // The clock does not move in this test, so each start time stored equals now and the
        // elapsed time stays zero.
        EXPECT_EQ(Field(record, "time"), "00:00:00.000");
    }
    // Each record told exactly one of the two subscribers.
    EXPECT_EQ(toldFirst.load() + toldSecond.load(), writerCount * recordsPerWriter);
}
