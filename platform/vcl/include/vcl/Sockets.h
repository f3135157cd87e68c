#pragma once
// TClientSocket and TServerSocket over QTcpSocket/QTcpServer, non-blocking,
// with the VCL events on the GUI thread. A clean close by the peer is a
// disconnect, not an error; a refused connect is an error (eeConnect, code
// WSAECONNREFUSED) and no connect. An error handler that leaves the code
// non-zero gets it shown through the application, as the VCL raises it.
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class QTcpSocket;
class QTcpServer;

enum TErrorEvent { eeGeneral, eeSend, eeReceive, eeConnect, eeDisconnect, eeAccept };

// WinSock error codes the events carry.
constexpr int WSAECONNRESET = 10054;
constexpr int WSAETIMEDOUT = 10060;
constexpr int WSAECONNREFUSED = 10061;
constexpr int WSAEHOSTUNREACH = 10065;
constexpr int WSAENETDOWN = 10050;
constexpr int WSAEADDRINUSE = 10048;
constexpr int WSAEACCES = 10013;
constexpr int WSAHOST_NOT_FOUND = 11001;
constexpr int WSAEGENERAL = 10053;  // anything else: reported as "connection aborted"

// What an error event raises when its handler leaves the code non-zero.
class ESocketError : public std::runtime_error {
public:
    ESocketError(int code, TErrorEvent event);
    int Code() const { return code_; }

private:
    int code_;
};

class TCustomWinSocket;
using TSocketNotifyEvent = std::function<void(TCustomWinSocket* socket)>;
using TSocketErrorEvent =
    std::function<void(TCustomWinSocket* socket, TErrorEvent event, int& errorCode)>;

// One connection: the client socket's own, or one accepted by a server.
class TCustomWinSocket : public QObject {
    Q_OBJECT
public:
    ~TCustomWinSocket() override;

    bool Connected() const;
    std::string RemoteAddress() const;
    int RemotePort() const;
    std::string LocalAddress() const;
    int LocalPort() const;

    // Bytes accepted for sending (all of them while connected), -1 when not connected.
    int SendBuf(const void* buf, int count);
    int SendText(const std::string& s);
    // Bytes copied, at most count; 0 when nothing waits, -1 when not connected.
    int ReceiveBuf(void* buf, int count);
    int ReceiveLength() const;
    std::string ReceiveText();

    // Closes at once; the disconnect event runs before Close returns.
    void Close();

    void* Data = nullptr;

private:
    friend class TClientSocket;
    friend class TServerSocket;
    struct Handlers {
        std::function<void(TCustomWinSocket*)> connect, read, disconnect;
        std::function<void(TCustomWinSocket*, TErrorEvent, int)> error;
    };
    TCustomWinSocket(QTcpSocket* socket, Handlers handlers, QObject* parent);
    void Wire();
    void OnQtConnected();
    void OnQtReadyRead();
    void OnQtDisconnected();
    void OnQtError(int qtError);
    void FireDisconnect();
    void CallRead();
    QTcpSocket* socket_;
    Handlers handlers_;
    bool connectedSeen_ = false;
    bool disconnectFired_ = false;
    std::shared_ptr<bool> alive_;
};

class TClientSocket {
public:
    explicit TClientSocket(QObject* owner = nullptr);
    ~TClientSocket();  // closes (the disconnect event still runs)
    TClientSocket(const TClientSocket&) = delete;
    TClientSocket& operator=(const TClientSocket&) = delete;

    // Host is a name or a numeric address; Address a numeric one. The last set wins.
    void SetHost(const std::string& host) { host_ = host; }
    void SetAddress(const std::string& address) { host_ = address; }
    const std::string& Host() const { return host_; }
    void SetPort(int port) { port_ = port; }
    int Port() const { return port_; }

    // Starts an asynchronous connect; OnConnect or OnError follows.
    void Open();
    void Close();
    void SetActive(bool on) { on ? Open() : Close(); }
    bool Active() const;

    // The connection (null before Open).
    TCustomWinSocket* Socket() const { return socket_; }
    int SendBuf(const void* buf, int count);
    int ReceiveBuf(void* buf, int count);
    int ReceiveLength() const;

    TSocketNotifyEvent OnConnect;
    TSocketNotifyEvent OnRead;
    TSocketNotifyEvent OnDisconnect;
    TSocketErrorEvent OnError;

private:
    void RaiseError(TCustomWinSocket* s, TErrorEvent event, int code);
    [[maybe_unused]] QObject* owner_;  // kept for the parent it was made with
    std::string host_;
    int port_ = 0;
    TCustomWinSocket* socket_ = nullptr;
};

class TServerSocket {
public:
    explicit TServerSocket(QObject* owner = nullptr);
    ~TServerSocket();
    TServerSocket(const TServerSocket&) = delete;
    TServerSocket& operator=(const TServerSocket&) = delete;

    void SetPort(int port) { port_ = port; }
    // The listening port: the one set, or the one chosen when it was 0.
    int Port() const;
    // 127.0.0.1 unless set; "0.0.0.0" listens on every interface.
    void SetBindAddress(const std::string& address) { bindAddress_ = address; }

    // false (and a debug line) when it cannot listen.
    bool Open();
    void Close();  // closes every connection
    void SetActive(bool on) { on ? (void)Open() : Close(); }
    bool Active() const;

    int ActiveConnections() const { return static_cast<int>(connections_.size()); }
    TCustomWinSocket* Connections(int i) const;

    TSocketNotifyEvent OnClientConnect;
    TSocketNotifyEvent OnClientRead;
    TSocketNotifyEvent OnClientDisconnect;
    TSocketErrorEvent OnClientError;

private:
    void Accept();
    void Forget(TCustomWinSocket* s);
    void RaiseError(TCustomWinSocket* s, TErrorEvent event, int code);
    [[maybe_unused]] QObject* owner_;  // kept for the parent it was made with
    int port_ = 0;
    std::string bindAddress_ = "127.0.0.1";
    std::unique_ptr<QTcpServer> server_;
    std::vector<TCustomWinSocket*> connections_;
    std::shared_ptr<bool> alive_;
};
