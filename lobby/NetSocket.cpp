/*
 * Ties the queues to real sockets in one of two modes, fixed at construction by the address: a
 * client that connects out, or a listener that keeps a single peer. Socket handlers update state_
 * before they notify, so the callback already sees the new state. Incoming data runs from the read
 * handler through Read into the receive queue, and outgoing data goes to whichever link Active
 * returns.
 */
#include "NetSocket.h"

#include "vcl/Sockets.h"
#include "win/Debug.h"

// The client socket's connection, as the queues see it.
class NetSocket::ClientLink : public NetLink {
public:
    explicit ClientLink(TClientSocket& s) : socket_(s) {}
    bool Connected() const override { return socket_.Socket() && socket_.Socket()->Connected(); }
    void Send(const uint8_t* bytes, int count) override { socket_.SendBuf(bytes, count); }

private:
    TClientSocket& socket_;
};

// The one peer accepted in listening mode.
class NetSocket::ServerLink : public NetLink {
public:
    explicit ServerLink(TCustomWinSocket* s) : socket(s) {}
    bool Connected() const override { return socket && socket->Connected(); }
    void Send(const uint8_t* bytes, int count) override {
        if (socket) socket->SendBuf(bytes, count);
    }
    // Null once the peer has gone. The link object itself stays, so queued records that point to
    // it remain valid and later sends do nothing.
    TCustomWinSocket* socket;
};

NetSocket::NetSocket(int userData, int port, const std::string& address, NetEventFn callback,
                     const std::string& allowedPeer)
    : NetQueue(userData, std::move(callback)), address_(address), port_(port), allowedPeer_(allowedPeer) {
    clientMode_ = address != "0";
    if (clientMode_)
        WireClient();
    else
        WireServer();
}

// The sockets are closed here, while the links and the callback still exist, because closing can
// raise a disconnect event that uses them.
NetSocket::~NetSocket() {
    if (client_) {
        client_->Close();
        client_.reset();
    }
    if (server_) {
        server_->Close();
        server_.reset();
    }
}

void NetSocket::WireClient() {
    client_ = std::make_unique<TClientSocket>();
    // The link exists before the connection does, so in client mode Active is not null while
    // connecting; Connected is what tells the two states apart.
    clientLink_ = std::make_unique<ClientLink>(*client_);
    client_->SetAddress(address_);
    client_->SetPort(port_);
    client_->OnConnect = [this](TCustomWinSocket*) {
        state_ |= 1;
        Notify(clientLink_.get(), kNetConnected);
    };
    client_->OnDisconnect = [this](TCustomWinSocket*) {
        state_ |= 2;
        Notify(clientLink_.get(), kNetDisconnected);
    };
    client_->OnError = [this](TCustomWinSocket*, TErrorEvent e, int& code) {
        // As in the VCL, a zero code marks the error as handled, so the socket raises no
        // exception. The callback learns of it through kNetError instead.
        code = 0;
        Notify(clientLink_.get(), kNetError, int(e));
    };
    client_->OnRead = [this](TCustomWinSocket* s) { Read(clientLink_.get(), s); };
    client_->Open();
}

void NetSocket::WireServer() {
    server_ = std::make_unique<TServerSocket>();
    server_->SetPort(port_);
    // Only the allowed peer can reach the lobby in this mode, and only once.
    server_->SetBindAddress(allowedPeer_ == "127.0.0.1" ? "127.0.0.1" : "0.0.0.0");
    server_->OnClientConnect = [this](TCustomWinSocket* s) {
        // serverLink_ stays set after its peer leaves, so even the same peer is refused a second
        // time.
        if (serverLink_ || s->RemoteAddress() != allowedPeer_) {
            win::OutputDebugString("NetSocket: connection from " + s->RemoteAddress() + " refused");
            s->Close();
            return;
        }
        serverLink_ = std::make_unique<ServerLink>(s);
        state_ |= 1;
        Notify(serverLink_.get(), kNetConnected);
    };
    server_->OnClientDisconnect = [this](TCustomWinSocket* s) {
        // A refused socket also reports its disconnect; it must not mark the accepted peer as
        // lost.
        if (!serverLink_ || serverLink_->socket != s) return;
        state_ |= 2;
        Notify(serverLink_.get(), kNetDisconnected);
        // Cleared after the notification, so the callback still finds the socket in the link.
        serverLink_->socket = nullptr;
    };
    server_->OnClientError = [this](TCustomWinSocket* s, TErrorEvent e, int& code) {
        code = 0;
        if (serverLink_ && serverLink_->socket == s) Notify(serverLink_.get(), kNetError, int(e));
    };
    server_->OnClientRead = [this](TCustomWinSocket* s) {
        if (serverLink_ && serverLink_->socket == s) Read(serverLink_.get(), s);
    };
    server_->Open();
}

void NetSocket::Read(NetLink* link, TCustomWinSocket* socket) {
    const int waiting = socket->ReceiveLength();
    if (waiting <= 0) return;
    // The buffer grows to the largest read and is then reused. Only the n bytes really received
    // are passed on, and kNetRead follows once their packets are queued.
    if (readBuffer_.size() < size_t(waiting)) readBuffer_.resize(size_t(waiting));
    const int n = socket->ReceiveBuf(readBuffer_.data(), waiting);
    if (n <= 0) return;
    Receive(link, readBuffer_.data(), n);
    Notify(link, kNetRead);
}

void NetSocket::SendNow(const void* payload, int length) {
    // Goes out ahead of messages still in the send queue and, unlike QueueSend, does not ask
    // whether the link is connected. With no peer accepted yet the link is null and Transmit drops
    // the message.
    if (length != 0) Transmit(Active(), payload, length);
}

bool NetSocket::HasClientSocket() const { return clientMode_ && client_ != nullptr; }

NetLink* NetSocket::Active() const {
    if (clientMode_) return clientLink_.get();
    return serverLink_.get();
}
