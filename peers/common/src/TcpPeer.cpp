/*
 * Plays a scripted TCP server on loopback that serves one client at a time from a worker thread.
 * Run owns the sockets: it accepts, reads, writes and drops clients, while the other calls change
 * shared state under mutex_ and write to a pipe when the worker must react at once. The Wait calls
 * sleep on changed_, which is notified when a client comes or goes, bytes arrive or the queue
 * empties. Handlers run on the worker with the lock released, so they may call Send, but not Stop,
 * which joins that same thread.
 */
#include "peer/TcpPeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace peer {

TcpPeer::TcpPeer() = default;

TcpPeer::~TcpPeer() {
    Stop();
}

bool TcpPeer::Start(uint16_t port) {
    Stop();
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // loopback only, never another address
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    // With port 0 the kernel picks a free port at bind, so the real number has to be read back
    // before it is stored in port_.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    // Both ends are non-blocking: the drain loop in Run ends when the pipe is empty, and Wake
    // cannot hang on a full pipe, which is readable and wakes poll anyway.
    if (::pipe2(wakeFds_, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    listenFd_ = fd;
    port_ = ntohs(addr.sin_port);
    stop_ = false;
    reported_ = dropped_;  // a client dropped by Stop is not reported
    thread_ = std::thread([this] { Run(); });
    return true;
}

void TcpPeer::Stop() {
    // Without a running thread there is nothing to release, which lets Start and the destructor
    // call this at any time.
    if (!thread_.joinable()) return;
    {
        // The lock is given up before the join because Run needs it to see stop_ and leave its
        // loop.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    Wake();
    thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    DropClient();
    ::close(listenFd_);
    ::close(wakeFds_[0]);
    ::close(wakeFds_[1]);
    listenFd_ = wakeFds_[0] = wakeFds_[1] = -1;
    changed_.notify_all();
}

void TcpPeer::Wake() {
    // Before the first Start and after Stop there is no pipe; bytes passed to Send then just stay
    // queued.
    if (wakeFds_[1] >= 0) {
        char b = 1;
        [[maybe_unused]] ssize_t n = ::write(wakeFds_[1], &b, 1);
    }
}

void TcpPeer::Send(std::span<const uint8_t> bytes) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        out_.insert(out_.end(), bytes.begin(), bytes.end());
    }
    Wake();
}

void TcpPeer::Send(std::string_view bytes) {
    Send(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

void TcpPeer::SendOnConnect(std::span<const uint8_t> bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    greeting_.assign(bytes.begin(), bytes.end());
}

void TcpPeer::SetHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handler_ = std::move(handler);
}

void TcpPeer::SetGoneHandler(std::function<void(TcpPeer&)> handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    goneHandler_ = std::move(handler);
}

void TcpPeer::SetOneByteAtATime(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    oneByte_ = on;
}

void TcpPeer::SetAnswering(bool on) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        answering_ = on;
    }
    Wake();
}

void TcpPeer::CloseClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closeRequested_ = true;
    }
    Wake();
}

void TcpPeer::ResetClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        resetRequested_ = true;
    }
    Wake();
}

TcpPeer::Bytes TcpPeer::Received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::string TcpPeer::ReceivedText() const {
    Bytes b = Received();
    return std::string(b.begin(), b.end());
}

void TcpPeer::ClearReceived() {
    std::lock_guard<std::mutex> lock(mutex_);
    received_.clear();
}

int TcpPeer::Connections() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_;
}

bool TcpPeer::ClientConnected() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return clientFd_ >= 0;
}

bool TcpPeer::WaitForClient(std::chrono::milliseconds timeout, int count) {
    std::unique_lock<std::mutex> lock(mutex_);
    // connections_ counts accepted clients, not open ones, so a count of 2 waits for the second
    // client even if the first has left.
    return changed_.wait_for(lock, timeout, [&] { return connections_ >= count; });
}

bool TcpPeer::WaitForBytes(size_t n, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return received_.size() >= n; });
}

bool TcpPeer::WaitForClientGone(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The first condition keeps this from succeeding before any client has come.
    return changed_.wait_for(lock, timeout, [&] { return connections_ > 0 && clientFd_ < 0; });
}

bool TcpPeer::WaitForSent(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    // A missing client also ends the wait, so true does not prove that the bytes went out.
    return changed_.wait_for(lock, timeout, [&] { return out_.empty() || clientFd_ < 0; });
}

// Called with the lock held.
void TcpPeer::DropClient() {
    if (clientFd_ >= 0) {
        ::close(clientFd_);
        // Only counted here, because the lock is held; ReportGone later calls the handler once for
        // each count.
        ++dropped_;
    }
    clientFd_ = -1;
    changed_.notify_all();
}

// Writes what is queued; called with the lock held, drops it while pausing.
void TcpPeer::FlushOut(std::unique_lock<std::mutex>& lock) {
    while (clientFd_ >= 0 && answering_ && !out_.empty() && !stop_) {
        size_t n = oneByte_ ? 1 : std::min<size_t>(out_.size(), 65536);
        std::vector<uint8_t> chunk(out_.begin(), out_.begin() + static_cast<long>(n));
        // MSG_NOSIGNAL turns a write to a closed client into an error instead of a SIGPIPE that
        // would end the process. MSG_DONTWAIT matters because the lock is held during the send.
        ssize_t w = ::send(clientFd_, chunk.data(), n, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (w < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) return;  // poll tells when to go on
            DropClient();
            return;
        }
        // The kernel may take fewer than n bytes; the rest stays at the front for the next turn.
        out_.erase(out_.begin(), out_.begin() + w);
        if (out_.empty()) changed_.notify_all();
        if (oneByte_ && !out_.empty()) {
            // Other threads can queue, stop or change modes during the pause, so the loop tests
            // its conditions again. Four queued bytes take three pauses, as none follows the last
            // byte.
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            lock.lock();
        }
    }
}

// Tells the gone handler of every client dropped since the last call; called
// with the lock held, drops it around the handler.
void TcpPeer::ReportGone(std::unique_lock<std::mutex>& lock) {
    while (reported_ < dropped_) {
        ++reported_;
        if (!goneHandler_) continue;
        // A copy is called, since SetGoneHandler may replace the member while the lock is open.
        auto h = goneHandler_;
        lock.unlock();
        h(*this);
        lock.lock();
    }
}

void TcpPeer::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        ReportGone(lock);
        if (clientFd_ >= 0 && resetRequested_) {
            linger l{1, 0};  // closing with linger 0 sends RST
            ::setsockopt(clientFd_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
            DropClient();
        }
        // Cleared even if no client was there to reset. A reset also wins over a close asked for
        // at the same time, as the client is gone by the next test.
        resetRequested_ = false;
        if (clientFd_ >= 0 && closeRequested_) {
            ::shutdown(clientFd_, SHUT_WR);
            DropClient();
        }
        closeRequested_ = false;
        FlushOut(lock);

        pollfd fds[3];
        nfds_t count = 0;
        fds[count++] = {wakeFds_[0], POLLIN, 0};
        fds[count++] = {listenFd_, POLLIN, 0};
        const bool haveClient = clientFd_ >= 0;
        if (haveClient) {
            // While not answering, no events are asked for and incoming bytes stay in the socket;
            // poll still reports hang-ups and errors.
            short events = 0;
            if (answering_) events |= POLLIN;
            // POLLOUT is asked for only with bytes waiting, otherwise a writable socket would make
            // poll return at once on every pass.
            if (answering_ && !out_.empty()) events |= POLLOUT;
            fds[count++] = {clientFd_, events, 0};
        }
        lock.unlock();
        ::poll(fds, count, 200);
        lock.lock();
        if (stop_) break;

        if (fds[0].revents & POLLIN) {
            char buf[64];
            // Empties the pipe, so several wakes cost a single pass.
            while (::read(wakeFds_[0], buf, sizeof buf) > 0) {
            }
        }
        if (fds[1].revents & POLLIN) {
            int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                int one = 1;
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                DropClient();  // a new client replaces the last
                // Reported before clientFd_ is set, so the handler sees no client rather than the
                // new one.
                ReportGone(lock);
                clientFd_ = fd;
                ++connections_;
                // The greeting goes ahead of bytes that were queued before this client came.
                out_.insert(out_.begin(), greeting_.begin(), greeting_.end());
                changed_.notify_all();
                // fds[2] describes the replaced client, so the pass starts over, which also sends
                // the greeting.
                continue;
            }
        }
        if (haveClient && clientFd_ == fds[2].fd &&
            (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) {
            uint8_t buf[4096];
            ssize_t n = ::recv(clientFd_, buf, sizeof buf, MSG_DONTWAIT);
            if (n > 0) {
                received_.insert(received_.end(), buf, buf + n);
                changed_.notify_all();
                if (handler_) {
                    Handler h = handler_;
                    lock.unlock();
                    // The span points into buf and is valid only during the call. What the handler
                    // queues is written at the top of the next pass.
                    h(*this, std::span<const uint8_t>(buf, static_cast<size_t>(n)));
                    lock.lock();
                }
            } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                DropClient();  // the client closed
            }
        }
    }
}

}  // namespace peer
