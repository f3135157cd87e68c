// The connection object's queues and events against a fake link.
#include "NetSocket.h"
#include "wire/Login.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Stands in for a socket. Send copies the bytes, so a test can compare them after the queue has
// dropped its record, and a test can flip connected to take the link down between two calls.
class FakeLink : public NetLink {
public:
    bool connected = true;
    std::vector<Bytes> sent;
    bool Connected() const override { return connected; }
    void Send(const uint8_t* b, int n) override { sent.emplace_back(b, b + n); }
};

// Keeps the event numbers in order. The function from Fn holds a pointer to this object, so the
// recorder has to outlive its queue; the tests declare it first for that reason.
struct Recorder {
    std::vector<int> events;
    NetEventFn Fn() {
        return [this](NetLink*, int e, int, int, int, const char*) {
            events.push_back(e);
            return 1;
        };
    }
};

// The id and the length take the first 8 bytes, so len must be at least 8. The length field counts
// the whole message, header included.
Bytes Message(uint32_t id, size_t len) {
    Bytes m(len, 0x5A);
    PutU32(m.data(), id);
    PutU32(m.data() + 4, uint32_t(len));
    return m;
}

Bytes Framed(const Bytes& payload) {
    // Twelve bytes more than the payload leave room for the frame; the buffer is then cut to the
    // size Frame returns.
    Bytes p(payload.size() + 12);
    p.resize(wire::Frame(payload, p));
    return p;
}

TEST(NetQueue, QueuesOnlyForAConnectedLinkAndFlushesAtMostN) {
    Recorder rec;
    NetQueue q(0, rec.Fn());
    FakeLink link, down;
    down.connected = false;
    const Bytes m = Message(15009, 12);
    // Four calls that must queue nothing and raise no event: length 0, no link, a link that is
    // down, and a length of 1013. The last must be refused before the bytes are read, as m holds
    // just 12.
    q.QueueSendTo(&link, m.data(), 0);
    q.QueueSendTo(nullptr, m.data(), 12);
    q.QueueSendTo(&down, m.data(), 12);
    q.QueueSendTo(&link, m.data(), 1013);
    EXPECT_EQ(q.SendQueueCount(), 0u);
    for (int i = 0; i < 150; ++i) q.QueueSendTo(&link, m.data(), int(m.size()));
    EXPECT_EQ(rec.events, std::vector<int>(150, kNetQueued));
    EXPECT_EQ(q.Flush(100), 100);
    EXPECT_EQ(link.sent.size(), 100u);
    EXPECT_EQ(link.sent[0], Framed(m));
    EXPECT_EQ(q.Flush(100), 50);
    EXPECT_EQ(q.SendQueueCount(), 0u);
}

TEST(NetQueue, RecordsOfALinkThatWentDownAreDroppedSilently) {
    Recorder rec;
    NetQueue q(0, rec.Fn());
    FakeLink link;
    const Bytes m = Message(15010, 8);
    q.QueueSendTo(&link, m.data(), 8);
    link.connected = false;
    // Queueing has already recorded kNetQueued; it is cleared so that the last check sees just
    // what Flush raises.
    rec.events.clear();
    // The dropped record still counts in the result, although nothing is sent.
    EXPECT_EQ(q.Flush(100), 1);
    EXPECT_TRUE(link.sent.empty());
    EXPECT_TRUE(rec.events.empty());
}

TEST(NetQueue, TransmitLeavesThePayloadAndReportsTheSend) {
    Recorder rec;
    NetQueue q(7, rec.Fn());
    FakeLink link;
    const auto msg = ShortMessage(kMsgKeepAlive);
    const Bytes ka(msg.begin(), msg.end());
    // Transmit works on a copy so that the test can show the framing does not touch the caller's
    // buffer.
    Bytes copy = ka;
    q.Transmit(&link, copy.data(), int(copy.size()));
    EXPECT_EQ(copy, ka);
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0].size(), 20u);
    EXPECT_EQ(rec.events, std::vector<int>{kNetSent});
    q.Transmit(nullptr, copy.data(), 8);
    q.Transmit(&link, copy.data(), 0);
    EXPECT_EQ(link.sent.size(), 1u);
}

TEST(NetQueue, ReceivedPacketsQueueInOrderWithTheirLink) {
    // The empty function means no events are wanted. The 3 comes back as userData in the received
    // record.
    NetQueue q(3, {});
    FakeLink link;
    const Bytes a = Message(15005, 12), b = Message(15019, 12);
    Bytes both = Framed(a);
    const Bytes fb = Framed(b);
    // One whole packet and the first 10 bytes of the next: the first is ready at once, and the
    // piece waits until the second call completes it.
    both.insert(both.end(), fb.begin(), fb.begin() + 10);
    q.Receive(&link, both.data(), int(both.size()));
    ASSERT_EQ(q.ReceivedCount(), 1u);
    q.Receive(&link, fb.data() + 10, int(fb.size() - 10));
    ASSERT_EQ(q.ReceivedCount(), 2u);
    const sNetRecord* r = q.PeekReceived();
    EXPECT_EQ(r->userData, 3);
    EXPECT_EQ(r->connection, &link);
    EXPECT_EQ(Bytes(r->Payload().begin(), r->Payload().end()), a);
    q.PopReceived();
    EXPECT_EQ(Bytes(q.PeekReceived()->Payload().begin(), q.PeekReceived()->Payload().end()), b);
    q.PopReceived();
    EXPECT_EQ(q.PeekReceived(), nullptr);
    q.PopReceived();  // harmless on an empty queue
}

TEST(NetQueue, ForgetDropsEverythingOfALink) {
    NetQueue q(0, {});
    FakeLink a, b;
    const Bytes m = Message(15005, 12);
    const Bytes p = Framed(m);
    q.Receive(&a, p.data(), int(p.size()));
    q.Receive(&b, p.data(), 5);  // remainder of b
    q.QueueSendTo(&a, m.data(), 12);
    q.QueueSendTo(&b, m.data(), 12);
    // Of b there is a piece of a packet and a queued send; both go. The received packet and the
    // queued send of a stay, which gives the two counts of 1.
    q.Forget(&b);
    EXPECT_EQ(q.ReceivedCount(), 1u);
    EXPECT_EQ(q.SendQueueCount(), 1u);
    // b's old remainder is gone: a fresh whole packet from b arrives whole.
    q.Receive(&b, p.data(), int(p.size()));
    EXPECT_EQ(q.ReceivedCount(), 2u);
}

}  // namespace
