/*
 * Checks the order, the bounds and the cross-thread use of a datagram queue. Push tells whether a
 * datagram was refused, queued, or queued into an empty queue, the one case in which a sleeping
 * consumer would need waking. Pop returns an empty optional when nothing is held.
 */
#include "net/datagram_queue.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>

using TPush = TDatagramQueue::TPushResult;

TEST(DatagramQueue, FirstInFirstOutAndWakesOnlyFromEmpty)
{
    TDatagramQueue queue;
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(queue.Push("a"), TPush::QueuedIntoEmpty);
    // An empty datagram is an element like any other: Pop gives it back as an empty string,
    // distinct from having nothing.
    EXPECT_EQ(queue.Push(""), TPush::Queued);
    EXPECT_EQ(queue.Push("c"), TPush::Queued);
    EXPECT_EQ(queue.Pop(), "a");
    EXPECT_EQ(queue.Pop(), "");
    EXPECT_EQ(queue.Pop(), "c");
    EXPECT_EQ(queue.Pop(), std::nullopt);
    EXPECT_EQ(queue.Push("d"), TPush::QueuedIntoEmpty);
}

TEST(DatagramQueue, RefusesWhatArrivesBeyondEitherBound)
{
    TDatagramQueue byCount(3, 1000);
    for (const char* d : { "1", "2", "3" })
        EXPECT_NE(byCount.Push(d), TPush::Refused);
    EXPECT_EQ(byCount.Push("4"), TPush::Refused);
    EXPECT_EQ(byCount.Pop(), "1");
    EXPECT_NE(byCount.Push("5"), TPush::Refused); // room again
    EXPECT_EQ(byCount.Pop(), "2");
    EXPECT_EQ(byCount.Pop(), "3");
    EXPECT_EQ(byCount.Pop(), "5");

    TDatagramQueue byBytes(100, 10);
    EXPECT_NE(byBytes.Push(std::string(6, 'x')), TPush::Refused);
    // 6 + 5 would exceed the 10 bytes, while 6 + 4 fills them exactly. An empty datagram still
    // fits then, as it adds no bytes.
    EXPECT_EQ(byBytes.Push(std::string(5, 'y')), TPush::Refused);
    EXPECT_NE(byBytes.Push(std::string(4, 'z')), TPush::Refused); // exactly full
    EXPECT_EQ(byBytes.Push("!"), TPush::Refused);
    EXPECT_NE(byBytes.Push(""), TPush::Refused);
    EXPECT_EQ(byBytes.Pop(), std::string(6, 'x'));
    EXPECT_NE(byBytes.Push(std::string(6, 'w')), TPush::Refused);
}

TEST(DatagramQueue, ConsumerOnAnotherThreadSeesEveryDatagramInOrder)
{
    constexpr int kCount = 100000;
    TDatagramQueue queue;
    std::thread producer([&] {
        for (int i = 0; i < kCount; ++i)
            queue.Push(std::to_string(i));
    });
    int next = 0;
    while (next < kCount) {
        if (const auto datagram = queue.Pop()) {
            // Numbered payloads expose a lost, doubled or swapped datagram at once.
            ASSERT_EQ(*datagram, std::to_string(next));
            ++next;
        } else {
            std::this_thread::yield();
        }
    }
    producer.join();
    EXPECT_TRUE(queue.Empty());
}

TEST(DatagramQueue, ALoweredLimitRefusesWhatExceedsItExceptWhatMayGoBeyond)
{
    TDatagramQueue queue(5, 1000);
    for (const char* d : { "1", "2", "3" })
        EXPECT_NE(queue.Push(d), TPush::Refused);
    queue.SetLimit(2); // below what is held: those stay
    EXPECT_EQ(queue.Size(), 3u);
    EXPECT_EQ(queue.Push("4"), TPush::Refused);
    // The flag passes the lowered limit of 2 but not the fixed bound of 5: three held plus two
    // lines fill it.
    EXPECT_NE(queue.Push("line", true), TPush::Refused);
    EXPECT_NE(queue.Push("line 2", true), TPush::Refused);
    EXPECT_EQ(queue.Push("line 3", true), TPush::Refused); // the fixed bound holds for all
    queue.SetLimit(100); // never above the fixed bound
    EXPECT_EQ(queue.Push("5"), TPush::Refused);
    for (const char* d : { "1", "2", "3", "line", "line 2" })
        EXPECT_EQ(queue.Pop(), d);
}
