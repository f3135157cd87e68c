// The window's side of the dispatcher: a received record goes to the
// session, which calls this window's handlers (LobbyListener).
#include "Main.h"

void TForm1::DispatchServerMessage(const sNetRecord& record) {
    if (record.length < int32_t(kMessageHeaderSize) ||
        size_t(record.length) > record.payload.size())
        return;
    session.Dispatch(record.Payload());
}
