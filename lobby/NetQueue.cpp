/*
 * Keeps the messages waiting to go out and those that have come in, without touching a socket
 * itself. Outgoing payloads wait in sendQueue_ until Flush passes them to Transmit, which frames
 * and sends them. Incoming bytes pass through the reassembler, and the good payloads become
 * records that the reader peeks at and then pops. Both queues share one list of spare records, and
 * each record holds a plain pointer to its link.
 */
#include "NetSocket.h"

#include "win/Debug.h"

#include <algorithm>
#include <cstring>
#include <string>

const char* NetErrorName(int kind) {
    static const char* const names[] = {"General", "Send", "Receive", "Connect", "Disconnect", "Accept"};
    // A kind outside 0 to 5, such as -1 or 6, reads as "General", so the callback gets a valid
    // string.
    return kind >= 0 && kind < 6 ? names[kind] : "General";
}

NetQueue::NetQueue(int userData, NetEventFn callback) : userData_(userData), callback_(std::move(callback)) {}

NetQueue::~NetQueue() = default;

void NetQueue::Notify(NetLink* link, int event, int errorKind) {
    if (callback_) callback_(link, event, userData_, errorKind, 0, NetErrorName(errorKind));
}

// A reused record still holds its old fields and bytes; callers must set userData, connection and
// length, and only the first length bytes count.
std::unique_ptr<sNetRecord> NetQueue::NewRecord() {
    if (spare_.empty()) return std::make_unique<sNetRecord>();
    auto r = std::move(spare_.back());
    spare_.pop_back();
    return r;
}

void NetQueue::Recycle(std::unique_ptr<sNetRecord> r) {
    // A handful of spares covers a burst; beyond that records are freed.
    if (spare_.size() < 64) spare_.push_back(std::move(r));
}

void NetQueue::QueueSendTo(NetLink* link, const void* payload, int length) {
    if (length <= 0 || !link || !link->Connected()) return;
    // Tested before a record is taken, so an oversized message leaves the queue unchanged and
    // raises no kNetQueued.
    if (size_t(length) > wire::kMaxSendPayload) {
        win::OutputDebugString("NetSocket: message of " + std::to_string(length) + " bytes not queued");
        return;
    }
    auto r = NewRecord();
    r->userData = userData_;
    r->connection = link;
    r->length = length;
    std::memcpy(r->payload.data(), payload, size_t(length));
    sendQueue_.push_back(std::move(r));
    Notify(link, kNetQueued);
}

void NetQueue::Transmit(NetLink* link, const void* payload, int length) {
    if (!link || length <= 0) return;
    const size_t n = wire::Frame({static_cast<const uint8_t*>(payload), size_t(length)}, frame_);
    if (n == 0) {
        win::OutputDebugString("NetSocket: message of " + std::to_string(length) + " bytes not sent");
        return;
    }
    link->Send(frame_.data(), int(n));
    Notify(link, kNetSent);
}

void NetQueue::Receive(NetLink* link, const uint8_t* bytes, int count) {
    if (count <= 0) return;
    // The reassembler may hold half a packet from the previous link; joining another link's bytes
    // to it would garble both.
    if (link != reading_) {
        reassembler_.Reset();
        reading_ = link;
    }
    const auto stats = reassembler_.Feed({bytes, size_t(count)}, [&](std::span<const uint8_t> payload) {
        auto r = NewRecord();
        r->userData = userData_;
        r->connection = link;
        r->length = int32_t(payload.size());
        std::memcpy(r->payload.data(), payload.data(), payload.size());
        received_.push_back(std::move(r));
    });
    if (stats.corrupt)
        win::OutputDebugString("NetSocket: " + std::to_string(stats.corrupt) + " packet(s) failed the check");
    if (stats.malformed) win::OutputDebugString("NetSocket: bad packet length, read buffer dropped");
}

int NetQueue::Flush(int n) {
    int taken = 0;
    while (!sendQueue_.empty() && taken < n) {
        // The record leaves the queue before Transmit runs the callback, so a callback that queues
        // more or calls Forget cannot free it. Records with a dead link count as taken too: with
        // 150 queued and n = 100, 50 remain.
        auto r = std::move(sendQueue_.front());
        sendQueue_.pop_front();
        ++taken;
        if (r->length != 0 && r->connection && r->connection->Connected())
            Transmit(r->connection, r->payload.data(), r->length);
        Recycle(std::move(r));
    }
    return taken;
}

const sNetRecord* NetQueue::PeekReceived() const { return received_.empty() ? nullptr : received_.front().get(); }

// The record goes back to the spares, so a pointer from PeekReceived must not be used after this.
void NetQueue::PopReceived() {
    if (received_.empty()) return;
    Recycle(std::move(received_.front()));
    received_.pop_front();
}

void NetQueue::Forget(NetLink* link) {
    for (auto* q : {&received_, &sendQueue_})
        std::erase_if(*q, [&](const std::unique_ptr<sNetRecord>& r) { return r->connection == link; });
    // Clearing reading_ also keeps a later link at the same address from being mistaken for this
    // one.
    if (reading_ == link) {
        reading_ = nullptr;
        reassembler_.Reset();
    }
}
