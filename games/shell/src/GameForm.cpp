/*
 * Guards both directions of the message traffic. A received buffer becomes a span for GameMessage
 * once its length word passes, and an outgoing message is checked before the log, the hook and the
 * library get it, in that order.
 */
#include "shell/GameForm.h"

#include <string>

#include "win/Debug.h"

namespace kit {

std::span<const uint8_t> ReceivedMessage(const char* buffer) {
    if (!buffer) return {};
    const auto* p = reinterpret_cast<const uint8_t*>(buffer);
    const int32_t length = bytes::Reader({p, kReceivePrefix}).I32(8);
    // The sign is tested before the cast, since a negative length would become a huge size_t. The
    // limits 16 and 8192 themselves pass.
    if (length < int32_t(kMessageHeader) || size_t(length) > kMaxMessage) return {};
    return {p + kReceivePrefix, size_t(length)};
}

}  // namespace kit

void cGameForm::ReceivePacket(char* buffer) {
    const auto msg = kit::ReceivedMessage(buffer);
    if (msg.empty()) {
        win::OutputDebugString("dropped a message of a length out of range");
        return;
    }
    GameMessage(msg);
}

bytes::Record cGameForm::NewMessage(int32_t id, size_t size) {
    bytes::Record r(size);
    if (Lib() && size <= kit::kMaxMessage) Lib()->InitialPacket(r.bytes().data(), int(size));
    auto w = r.Write();
    // Written after InitialPacket, so the id and length stand whatever it put in those words.
    w.I32(0, id);
    w.I32(4, int32_t(size));
    return r;
}

bool cGameForm::SendMessage(std::span<const uint8_t> msg) {
    const int32_t length = bytes::Reader(msg).I32(4);
    if (msg.size() < kit::kMessageHeader || msg.size() > kit::kMaxMessage ||
        length != int32_t(msg.size())) {
        win::OutputDebugString("refused to send a message of " + std::to_string(msg.size()) +
                               " bytes whose length word is " + std::to_string(length));
        return false;
    }
    if (KeepSendLog) SendLog.emplace_back(msg.begin(), msg.end());
    if (OnSend) OnSend(msg);
    if (Lib()) Lib()->Send(msg.data(), int(msg.size()));
    return true;
}
