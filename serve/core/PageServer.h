// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serve/core/PageReply.h"
#include "serve/core/PageRequest.h"
#include "serve/core/ServeAddress.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <unordered_map>

struct MHD_Connection;
struct MHD_Daemon;

// The HTTP side of the page, on libmicrohttpd in a thread of its own: the library parses requests
// and holds the limits (clients, memory per connection, idle time); this class adds a deadline
// for a whole request and hands every request to the answer function, on its own thread.
class PageServer {
public:
    using Answer = std::function<PageReply(const PageRequest&)>;

    static constexpr unsigned kClients = 32;
    // Connections the system holds for us while all clients' places are taken; beyond them it
    // turns new ones away.
    static constexpr unsigned kWaitingConnections = 64;
    // A connection's memory: the request line and headers with room to spare, and the reply's headers.
    static constexpr std::size_t kConnectionMemory = 16 * 1024;
    // From connecting, or from the end of the last answer, to a whole request: a client that sends
    // a byte now and then is closed all the same.
    static constexpr std::chrono::seconds kWholeRequest{5};
    // Sending an answer; the largest, a picture, takes a fraction of that on a slow network.
    static constexpr std::chrono::seconds kWholeAnswer{30};

    explicit PageServer(Answer answer);
    ~PageServer();
    PageServer(const PageServer&) = delete;
    PageServer& operator=(const PageServer&) = delete;

    // Listens and answers until stop(); false with the reason when the address cannot be had.
    bool start(const ServeAddress& address, QString* error);
    void stop();
    bool isRunning() const { return m_daemon != nullptr; }
    // The port listened on (the one the system picked for port 0).
    quint16 port() const { return m_port; }

private:
    struct Deadline {
        std::chrono::steady_clock::time_point at;
        bool closing = false;
    };

    friend struct PageServerCallbacks;

    void run();
    void closeOverdue();

    Answer m_answer;
    MHD_Daemon* m_daemon = nullptr;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    // The server thread's alone while it runs.
    std::unordered_map<MHD_Connection*, Deadline> m_deadlines;
};
