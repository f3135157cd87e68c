/*
 * TCP client and server connections on Qt sockets, reported through callbacks with WinSock error
 * codes. TCustomWinSocket wraps one QTcpSocket and turns its signals into handler calls;
 * TClientSocket owns one such wrapper, while TServerSocket keeps a list filled from the listener's
 * pending connections. User callbacks run inside TApplication::Guarded. Since a callback may
 * destroy the object that called it, several paths copy the shared alive_ flag beforehand and test
 * it before touching members again. signalDepth decides whether an object is deleted at once or
 * left to the event loop.
 */
#include "vcl/Sockets.h"

#include <sys/socket.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

#include "vcl/Application.h"
#include "win/Debug.h"

namespace {

// The table order must match the values of TErrorEvent counted from 0, since the value is used
// directly as the index.
const char* EventName(TErrorEvent e) {
    static const char* const names[] = {"General", "Send",       "Receive",
                                        "Connect", "Disconnect", "Accept"};
    return names[static_cast<int>(e)];
}

int WinSockCode(QAbstractSocket::SocketError e) {
    switch (e) {
        case QAbstractSocket::ConnectionRefusedError:
            return WSAECONNREFUSED;
        case QAbstractSocket::RemoteHostClosedError:
            return WSAECONNRESET;
        case QAbstractSocket::HostNotFoundError:
            return WSAHOST_NOT_FOUND;
        case QAbstractSocket::SocketAccessError:
            return WSAEACCES;
        case QAbstractSocket::SocketTimeoutError:
            return WSAETIMEDOUT;
        case QAbstractSocket::NetworkError:
            return WSAENETDOWN;
        case QAbstractSocket::AddressInUseError:
            return WSAEADDRINUSE;
        default:
            return WSAEGENERAL;
    }
}

// How many connection events are being handled on this thread. A socket is
// deleted at once when none is (it cannot be emitting or running a handler);
// otherwise later, since deleteLater needs an event loop, and one that has
// already ended (or a test pumping events by hand) would never free it.
thread_local int signalDepth = 0;

// The destructor also runs when a handler throws, so signalDepth returns to its old value on every
// way out. A copy would decrement without having incremented, hence the deleted copy operations.
struct InSignal {
    InSignal() { ++signalDepth; }
    ~InSignal() { --signalDepth; }
    InSignal(const InSignal&) = delete;
    InSignal& operator=(const InSignal&) = delete;
};

void Dispose(QObject* o) {
    if (signalDepth == 0 || !QCoreApplication::instance())
        delete o;
    else
        o->deleteLater();
}

}  // namespace

ESocketError::ESocketError(int code, TErrorEvent event)
    : std::runtime_error("Socket error (" + std::to_string(code) + ") on " + EventName(event)),
      code_(code) {}

// ---- one connection

TCustomWinSocket::TCustomWinSocket(QTcpSocket* socket, Handlers handlers, QObject* parent)
    : QObject(parent),
      socket_(socket),
      handlers_(std::move(handlers)),
      alive_(std::make_shared<bool>(true)) {
    socket_->setParent(this);
    Wire();
}

TCustomWinSocket::~TCustomWinSocket() {
    *alive_ = false;
    if (!socket_) return;
    // abort can emit disconnected, which would otherwise run the disconnect handler on an object
    // that is being destroyed.
    QObject::disconnect(socket_, nullptr, this, nullptr);
    socket_->abort();
    // The Qt socket may be in the middle of emitting one of its signals.
    socket_->setParent(nullptr);
    // With the parent cleared above, QObject's destructor no longer deletes the socket as a child,
    // so a deferred deletion can really happen later.
    Dispose(socket_);
}

void TCustomWinSocket::Wire() {
    connect(socket_, &QTcpSocket::connected, this, [this] { OnQtConnected(); });
    connect(socket_, &QTcpSocket::readyRead, this, [this] { OnQtReadyRead(); });
    connect(socket_, &QTcpSocket::disconnected, this, [this] { OnQtDisconnected(); });
    connect(socket_, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError e) { OnQtError(static_cast<int>(e)); });
}

bool TCustomWinSocket::Connected() const {
    return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

std::string TCustomWinSocket::RemoteAddress() const {
    if (!socket_) return {};
    QHostAddress a = socket_->peerAddress();
    bool v4 = false;
    quint32 ip = a.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip).toString().toStdString() : a.toString().toStdString();
}

int TCustomWinSocket::RemotePort() const {
    return socket_ ? socket_->peerPort() : 0;
}

std::string TCustomWinSocket::LocalAddress() const {
    if (!socket_) return {};
    QHostAddress a = socket_->localAddress();
    bool v4 = false;
    quint32 ip = a.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip).toString().toStdString() : a.toString().toStdString();
}

int TCustomWinSocket::LocalPort() const {
    return socket_ ? socket_->localPort() : 0;
}

int TCustomWinSocket::SendBuf(const void* buf, int count) {
    // The connection is tested before the count, so a closed connection gives -1 even for zero
    // bytes.
    if (!Connected() || count < 0 || (count > 0 && !buf)) return -1;
    if (count == 0) return 0;
    qint64 n = socket_->write(static_cast<const char*>(buf), count);
    // Into the kernel now, as a WinSock send would, so a close right after loses nothing.
    socket_->flush();
    return n < 0 ? -1 : static_cast<int>(n);
}

int TCustomWinSocket::SendText(const std::string& s) {
    return SendBuf(s.data(), static_cast<int>(s.size()));
}

int TCustomWinSocket::ReceiveBuf(void* buf, int count) {
    if (!socket_) return -1;
    // An empty buffer means 0 while the connection is up and -1 once it is down. Bytes still
    // buffered after the peer has closed are therefore handed out before -1 is reported.
    if (socket_->bytesAvailable() == 0) return Connected() ? 0 : -1;
    if (count <= 0 || !buf) return 0;
    qint64 n = socket_->read(static_cast<char*>(buf), count);
    return n < 0 ? -1 : static_cast<int>(n);
}

int TCustomWinSocket::ReceiveLength() const {
    return socket_ ? static_cast<int>(socket_->bytesAvailable()) : 0;
}

std::string TCustomWinSocket::ReceiveText() {
    if (!socket_) return {};
    QByteArray b = socket_->readAll();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

// The disconnect is reported before the abort, so when abort emits disconnected, FireDisconnect
// finds disconnectFired_ set and stays quiet. On an attempt that has not connected yet nothing is
// reported and abort just cancels it.
void TCustomWinSocket::Close() {
    if (!socket_) return;
    if (Connected()) {
        // abort drops whatever Qt still buffers, so pending bytes are pushed to the kernel first.
        socket_->flush();
        ::shutdown(static_cast<int>(socket_->socketDescriptor()), SHUT_WR);
    }
    auto alive = alive_;
    FireDisconnect();
    // The handler may have deleted this wrapper, and socket_ with it.
    if (!*alive) return;
    socket_->abort();
}

void TCustomWinSocket::OnQtConnected() {
    // Set before the handler runs, so a Close from inside it already counts as ending an
    // established connection.
    connectedSeen_ = true;
    InSignal in;
    if (handlers_.connect) handlers_.connect(this);
}

// Compares the byte counts around the handler to decide on a repeat. With 100 bytes waiting, a
// handler that takes 40 leaves 60 and is called again; one that takes nothing leaves 100 and waits
// for the next readyRead, so an idle handler does not spin.
void TCustomWinSocket::CallRead() {
    if (!handlers_.read || !socket_) return;
    auto alive = alive_;
    const qint64 before = socket_->bytesAvailable();
    // A queued repeat may find that the data has been read in the meantime.
    if (before == 0) return;
    InSignal in;
    handlers_.read(this);
    if (!*alive) return;
    // Bytes left after a read that took some are announced again, as WinSock does.
    const qint64 after = socket_->bytesAvailable();
    if (after > 0 && after < before) {
        QPointer<TCustomWinSocket> self(this);
        // The repeat runs from a later turn of the event loop, so read handlers do not nest.
        QTimer::singleShot(0, this, [self] {
            if (self) self->CallRead();
        });
    }
}

void TCustomWinSocket::OnQtReadyRead() {
    CallRead();
}

void TCustomWinSocket::OnQtDisconnected() {
    FireDisconnect();
}

// Both Close and Qt's disconnected signal lead here. The two flags allow at most one report per
// connection, and none for an attempt that never connected.
void TCustomWinSocket::FireDisconnect() {
    if (!connectedSeen_ || disconnectFired_) return;
    // Set before the call, so a handler that calls Close does not enter itself again.
    disconnectFired_ = true;
    InSignal in;
    if (handlers_.disconnect) handlers_.disconnect(this);
}

void TCustomWinSocket::OnQtError(int qtError) {
    const auto e = static_cast<QAbstractSocket::SocketError>(qtError);
    // The peer closing (or dropping) an established connection is a
    // disconnect; Qt reports it through disconnected as well.
    if (e == QAbstractSocket::RemoteHostClosedError && connectedSeen_) return;
    // A failure before the connection stood belongs to the attempt: a refused one gives eeConnect
    // with WSAECONNREFUSED, while a network error on an open connection gives eeGeneral with
    // WSAENETDOWN.
    const TErrorEvent event = connectedSeen_ ? eeGeneral : eeConnect;
    InSignal in;
    if (handlers_.error) handlers_.error(this, event, WinSockCode(e));
}

// ---- client

TClientSocket::TClientSocket(QObject* owner) : owner_(owner) {}

TClientSocket::~TClientSocket() {
    Close();
    delete socket_;
}

// A code still nonzero after OnError becomes an exception, with or without a handler assigned. It
// is thrown inside Guarded, so it does not travel through Qt's signal code.
void TClientSocket::RaiseError(TCustomWinSocket* s, TErrorEvent event, int code) {
    TApplication::Guarded([&] {
        if (OnError) OnError(s, event, code);
        if (code != 0) throw ESocketError(code, event);
    });
}

void TClientSocket::Open() {
    if (Active()) return;
    // The previous connection object goes once its signals are done, and
    // reports nothing more.
    if (socket_) {
        socket_->handlers_ = {};
        Dispose(socket_);
    }
    TCustomWinSocket::Handlers h;
    // The lambdas look up OnConnect and its siblings when the event happens, so a callback
    // assigned after Open still takes effect.
    h.connect = [this](TCustomWinSocket* s) {
        TApplication::Guarded([&] {
            if (OnConnect) OnConnect(s);
        });
    };
    h.read = [this](TCustomWinSocket* s) {
        TApplication::Guarded([&] {
            if (OnRead) OnRead(s);
        });
    };
    h.disconnect = [this](TCustomWinSocket* s) {
        TApplication::Guarded([&] {
            if (OnDisconnect) OnDisconnect(s);
        });
    };
    h.error = [this](TCustomWinSocket* s, TErrorEvent e, int code) { RaiseError(s, e, code); };
    // Assigned before connectToHost, so an event raised during that call already finds the new
    // object in socket_.
    socket_ = new TCustomWinSocket(new QTcpSocket(), std::move(h), nullptr);
    socket_->socket_->connectToHost(QString::fromStdString(host_), static_cast<quint16>(port_));
}

// The wrapper stays allocated, since this may be running inside one of its own handlers; the next
// Open or the destructor releases it.
void TClientSocket::Close() {
    if (socket_) socket_->Close();
}

// Wider than Connected: a host lookup or a connection attempt in progress counts as well.
bool TClientSocket::Active() const {
    return socket_ && socket_->socket_ &&
           socket_->socket_->state() != QAbstractSocket::UnconnectedState;
}

int TClientSocket::SendBuf(const void* buf, int count) {
    return socket_ ? socket_->SendBuf(buf, count) : -1;
}
int TClientSocket::ReceiveBuf(void* buf, int count) {
    return socket_ ? socket_->ReceiveBuf(buf, count) : -1;
}
int TClientSocket::ReceiveLength() const {
    return socket_ ? socket_->ReceiveLength() : 0;
}

// ---- server

TServerSocket::TServerSocket(QObject* owner)
    : owner_(owner), alive_(std::make_shared<bool>(true)) {}

// The flag drops only after Close, so disconnect handlers running during it still see a live
// server and let Forget remove their connections.
TServerSocket::~TServerSocket() {
    Close();
    *alive_ = false;
}

// While listening this is the port really bound, so a configured 0 yields the number the system
// picked.
int TServerSocket::Port() const {
    return server_ && server_->isListening() ? server_->serverPort() : port_;
}

bool TServerSocket::Active() const {
    return server_ && server_->isListening();
}

bool TServerSocket::Open() {
    if (Active()) return true;
    server_ = std::make_unique<QTcpServer>();
    QHostAddress address(QString::fromStdString(bindAddress_));
    // The bind address must be a numeric literal; a host name gives a null QHostAddress and Open
    // fails.
    if (address.isNull() || !server_->listen(address, static_cast<quint16>(port_))) {
        win::OutputDebugString("TServerSocket: cannot listen on " + bindAddress_ + ":" +
                               std::to_string(port_) + ": " + server_->errorString().toStdString());
        server_.reset();
        return false;
    }
    QObject::connect(server_.get(), &QTcpServer::newConnection, [this] { Accept(); });
    return true;
}

void TServerSocket::Close() {
    // Iterates over a copy, because closing a connection leads through its disconnect handler to
    // Forget, which erases from connections_.
    std::vector<TCustomWinSocket*> open = connections_;
    auto alive = alive_;
    for (TCustomWinSocket* s : open) {
        s->Close();
        if (!*alive) return;
    }
    for (TCustomWinSocket* s : connections_) delete s;
    connections_.clear();
    server_.reset();
}

TCustomWinSocket* TServerSocket::Connections(int i) const {
    return i >= 0 && i < ActiveConnections() ? connections_[static_cast<size_t>(i)] : nullptr;
}

void TServerSocket::RaiseError(TCustomWinSocket* s, TErrorEvent event, int code) {
    TApplication::Guarded([&] {
        if (OnClientError) OnClientError(s, event, code);
        if (code != 0) throw ESocketError(code, event);
    });
}

void TServerSocket::Forget(TCustomWinSocket* s) {
    auto it = std::find(connections_.begin(), connections_.end(), s);
    if (it == connections_.end()) return;
    connections_.erase(it);
    // The call comes from inside FireDisconnect, where signalDepth is above 0, so with an
    // application object present the deletion is deferred until the wrapper is off the stack.
    Dispose(s);
}

void TServerSocket::Accept() {
    // One newConnection signal may stand for several clients. server_ is tested each round because
    // OnClientConnect may close the server.
    while (server_ && server_->hasPendingConnections()) {
        QTcpSocket* q = server_->nextPendingConnection();
        TCustomWinSocket::Handlers h;
        h.read = [this](TCustomWinSocket* s) {
            TApplication::Guarded([&] {
                if (OnClientRead) OnClientRead(s);
            });
        };
        h.disconnect = [this](TCustomWinSocket* s) {
            auto alive = alive_;
            TApplication::Guarded([&] {
                if (OnClientDisconnect) OnClientDisconnect(s);
            });
            if (*alive) Forget(s);
        };
        h.error = [this](TCustomWinSocket* s, TErrorEvent e, int code) { RaiseError(s, e, code); };
        auto* s = new TCustomWinSocket(q, std::move(h), nullptr);
        // An accepted socket is already connected and emits no connected signal; without this its
        // disconnect would never be reported.
        s->connectedSeen_ = true;
        // Listed before OnClientConnect, so Forget finds the entry if the handler closes the
        // connection.
        connections_.push_back(s);
        auto alive = alive_;
        TApplication::Guarded([&] {
            if (OnClientConnect) OnClientConnect(s);
        });
        if (!*alive) return;
    }
}
