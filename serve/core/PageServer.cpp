// SPDX-License-Identifier: GPL-3.0-or-later
#include "serve/core/PageServer.h"

#include <QCoreApplication>
#include <arpa/inet.h>
#include <cstring>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

using Clock = std::chrono::steady_clock;
// How long the loop waits for the network before it looks at the deadlines again.
constexpr int kTickMs = 200;

// Holds a copy of the reply's bytes for as long as the library sends them; freeBody deletes it
// when the response goes.
struct Body {
    QByteArray bytes;
};

void freeBody(void* body)
{
    delete static_cast<Body*>(body);
}

// Paths and arguments stay as sent: "%2e%2e" is no "..", and a route matches only its own spelling.
std::size_t keepEscapes(void*, MHD_Connection*, char* text)
{
    // Returning the length unchanged tells the library to leave the text as it is, so routes and
    // arguments are compared with their escapes intact.
    return std::strlen(text);
}

// Counts Host headers, so that a request with none or several ends with an empty host.
struct Collected {
    PageRequest* request;
    int hosts = 0;
};

MHD_Result collectHeader(void* cls, MHD_ValueKind, const char* key, std::size_t keySize, const char* value,
                         std::size_t valueSize)
{
    auto* c = static_cast<Collected*>(cls);
    // The +4 covers ": " and the line's CRLF, so headerBytes follows the bytes each header took on
    // the wire.
    c->request->headerBytes += qsizetype(keySize + valueSize + 4);
    const QByteArrayView name(key, qsizetype(keySize));
    if (name.compare("Host", Qt::CaseInsensitive) == 0) {
        ++c->hosts;
        // Each Host overwrites the last one; the count decides afterwards whether any is kept.
        c->request->host = QByteArray(value, qsizetype(valueSize));
    } else if (name.compare("Accept-Language", Qt::CaseInsensitive) == 0) {
        c->request->acceptLanguage = QByteArray(value, qsizetype(valueSize));
    }
    return MHD_YES;
}

MHD_Result collectArgument(void* cls, MHD_ValueKind, const char* key, std::size_t keySize, const char* value,
                           std::size_t valueSize)
{
    auto* request = static_cast<PageRequest*>(cls);
    // The +2 covers the '=' and the '&' around each argument.
    request->headerBytes += qsizetype(keySize + valueSize + 2);
    request->query.append({QByteArray(key, qsizetype(keySize)),
                           value ? QByteArray(value, qsizetype(valueSize)) : QByteArray()});
    return MHD_YES;
}

} // namespace

struct PageServerCallbacks {
    static MHD_Result onRequest(void* cls, MHD_Connection* connection, const char* url, const char* method,
                                const char* version, const char*, std::size_t*, void**)
    {
        auto* self = static_cast<PageServer*>(cls);
        // Called once per request, when its headers are whole: a body is never read, the answer
        // goes at once, and the library closes a connection whose body it did not read.
        if (auto it = self->m_deadlines.find(connection); it != self->m_deadlines.end())
            it->second.at = Clock::now() + PageServer::kWholeAnswer;
        PageRequest request;
        request.method = method;
        request.path = url;
        // The +4 covers the two spaces and the CRLF of the request line.
        request.headerBytes = qsizetype(std::strlen(method) + std::strlen(url) + std::strlen(version) + 4);
        Collected collected{&request};
        MHD_get_connection_values_n(connection, MHD_HEADER_KIND, collectHeader, &collected);
        MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, collectArgument, &request);
        // Zero or several Host headers leave host empty, which isLoopbackHost refuses.
        if (collected.hosts != 1)
            request.host.clear();
        const PageReply reply = self->m_answer(request);
        // The body lives on the heap and the library frees it through freeBody, so it outlives
        // both this call and reply.
        auto* body = new Body{reply.body};
        MHD_Response* response = MHD_create_response_from_buffer_with_free_callback_cls(
            std::size_t(body->bytes.size()), body->bytes.data(), freeBody, body);
        // With no response made, the body is freed here, and MHD_NO asks the library to drop the
        // connection.
        if (!response) {
            delete body;
            return MHD_NO;
        }
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.contentType.constData());
        for (const auto& [name, value] : reply.headers)
            MHD_add_response_header(response, name.constData(), value.constData());
        const MHD_Result queued = MHD_queue_response(connection, unsigned(reply.status), response);
        // Once queued, the library keeps its own hold on the response, so ours is released at
        // once.
        MHD_destroy_response(response);
        return queued;
    }

    static void onConnection(void* cls, MHD_Connection* connection, void**,
                             MHD_ConnectionNotificationCode code)
    {
        auto* self = static_cast<PageServer*>(cls);
        // A new connection gets kWholeRequest to send a whole request. Any other notice means the
        // connection is closed, and its entry goes.
        if (code == MHD_CONNECTION_NOTIFY_STARTED)
            self->m_deadlines[connection] = {Clock::now() + PageServer::kWholeRequest};
        else
            self->m_deadlines.erase(connection);
    }

    static void onCompleted(void* cls, MHD_Connection* connection, void**, MHD_RequestTerminationCode)
    {
        auto* self = static_cast<PageServer*>(cls);
        // A connection kept open for the next request has as long for it as a new one.
        if (auto it = self->m_deadlines.find(connection); it != self->m_deadlines.end())
            it->second.at = Clock::now() + PageServer::kWholeRequest;
    }
};

PageServer::PageServer(Answer answer) : m_answer(std::move(answer))
{}

PageServer::~PageServer()
{
    stop();
}

bool PageServer::start(const ServeAddress& address, QString* error)
{
    // A second start while running keeps the first daemon and reports success.
    if (m_daemon)
        return true;
    sockaddr_storage storage{};
    // The socket family follows the address: an IPv6 host binds with MHD_USE_IPv6, and anything
    // else is read as IPv4.
    const bool v6 = address.host.protocol() == QAbstractSocket::IPv6Protocol;
    if (v6) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&storage);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(address.port);
        const Q_IPV6ADDR ip = address.host.toIPv6Address();
        std::memcpy(&a->sin6_addr, &ip, sizeof(ip));
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&storage);
        a->sin_family = AF_INET;
        a->sin_port = htons(address.port);
        a->sin_addr.s_addr = htonl(address.host.toIPv4Address());
    }
    // Cleared before the thread starts, so a server stopped earlier can run again.
    m_stopping = false;
    // No thread of the library's own: the loop below runs it, so that it can keep the deadlines.
    const unsigned flags = MHD_USE_EPOLL | (v6 ? MHD_USE_IPv6 : 0);
    // The library's idle timeout is the same 5 s as kWholeRequest; closeOverdue adds the limit on
    // a whole request on top of it.
    m_daemon = MHD_start_daemon(
        flags, address.port, nullptr, nullptr, &PageServerCallbacks::onRequest, this, MHD_OPTION_SOCK_ADDR,
        reinterpret_cast<sockaddr*>(&storage), MHD_OPTION_CONNECTION_LIMIT, kClients,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory, MHD_OPTION_CONNECTION_TIMEOUT,
        unsigned(kWholeRequest.count()), MHD_OPTION_NOTIFY_CONNECTION, &PageServerCallbacks::onConnection,
        this, MHD_OPTION_NOTIFY_COMPLETED, &PageServerCallbacks::onCompleted, this,
        MHD_OPTION_UNESCAPE_CALLBACK, &keepEscapes, nullptr, MHD_OPTION_END);
    if (!m_daemon) {
        if (error)
            *error = QCoreApplication::translate("PageServer", "cannot listen on %1: %2")
                         .arg(address.text(), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Read back from the daemon, so that port 0 reports the port the system picked.
    m_port = MHD_get_daemon_info(m_daemon, MHD_DAEMON_INFO_BIND_PORT)->port;
    // The thread starts only once m_daemon is set, because run() drives it.
    m_thread = std::thread([this] { run(); });
    return true;
}

void PageServer::stop()
{
    if (!m_daemon)
        return;
    // The loop is stopped and joined before the daemon is stopped, so MHD_run_wait never runs on a
    // daemon being torn down. The loop sees the flag within one kTickMs.
    m_stopping = true;
    m_thread.join();
    MHD_stop_daemon(m_daemon);
    m_daemon = nullptr;
    // Emptied so that a later start begins with no entries for old connections.
    m_deadlines.clear();
}

void PageServer::run()
{
    while (!m_stopping) {
        // Waits at most kTickMs, so deadlines are checked at least that often and a stop takes
        // effect within one tick.
        MHD_run_wait(m_daemon, kTickMs);
        closeOverdue();
    }
}

void PageServer::closeOverdue()
{
    const auto now = Clock::now();
    for (auto& [connection, deadline] : m_deadlines) {
        // closing marks a socket already shut down, so it is not shut again while the library
        // closes it. The entry goes when onConnection hears of the close.
        if (deadline.closing || deadline.at > now)
            continue;
        // The library has no deadline of its own for a whole request; shutting the socket down
        // makes it see the end of the stream and close the connection as its own.
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        if (info)
            ::shutdown(info->connect_fd, SHUT_RDWR);
        deadline.closing = true;
    }
}
