// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/SimulatorHost.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int kBitsPerByte = 10; // start bit, 8 data bits, stop bit
constexpr int kWriteStallMs = 100;
constexpr std::chrono::microseconds kFinalByteWatch{400};

QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

SimulatorHost::SimulatorHost(const Scenario& scenario) : m_model(scenario)
{}

SimulatorHost::~SimulatorHost()
{
    stop();
}

void SimulatorHost::setWireTiming(bool emulate, int baud)
{
    m_emulateWire = emulate;
    m_baud = baud > 0 ? baud : kDefaultBaud;
}

void SimulatorHost::setFrameObserver(std::function<void(const QByteArray&, const QByteArray&)> f)
{
    m_observer = std::move(f);
}

std::chrono::nanoseconds SimulatorHost::wireTime(int bytes) const
{
    return std::chrono::nanoseconds(qint64(bytes) * kBitsPerByte * 1'000'000'000LL / m_baud);
}

bool SimulatorHost::start(QString* error)
{
    if (m_thread.joinable()) {
        if (m_serving)
            return true;
        stop(); // the port vanished: plug in a fresh one
    }
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        if (error)
            *error = systemError("openpty");
        m_master = m_slave = -1;
        return false;
    }
    termios raw{};
    ::tcgetattr(m_slave, &raw);
    ::cfmakeraw(&raw);
    ::cfsetispeed(&raw, B19200);
    ::cfsetospeed(&raw, B19200);
    ::tcsetattr(m_slave, TCSANOW, &raw);
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wake < 0) {
        if (error)
            *error = systemError("eventfd");
        closeFds();
        return false;
    }
    m_devicePath = QString::fromLocal8Bit(name);
    m_reader.reset();
    if (!m_started)
        m_started = std::chrono::steady_clock::now();
    m_serving = true;
    m_thread = std::thread([this] { serve(); });
    return true;
}

void SimulatorHost::stop()
{
    if (m_thread.joinable()) {
        const quint64 one = 1;
        [[maybe_unused]] auto n = ::write(m_wake, &one, sizeof one);
        m_thread.join();
    }
    closeFds();
    m_serving = false;
}

void SimulatorHost::closeFds()
{
    for (int* fd : {&m_master, &m_slave, &m_wake}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void SimulatorHost::inspect(const std::function<void(VirtualController&)>& f)
{
    std::lock_guard guard(m_lock);
    f(m_model);
}

void SimulatorHost::serve()
{
    // Paced writes should wake on time, not up to the default 50 us late.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    char buffer[512];
    while (m_serving) {
        pollfd fds[2] = {{m_master, POLLIN, 0}, {m_wake, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[1].revents)
            break;
        if (!fds[0].revents)
            continue;
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            // Nobody holds the line; wait a little rather than spin on the error.
            ::poll(&fds[1], 1, 10);
            continue;
        }
        const auto arrived = std::chrono::steady_clock::now();
        for (const QByteArray& frame : m_reader.feed(QByteArray(buffer, int(n)))) {
            handleFrame(frame, arrived);
            if (!m_serving)
                return;
        }
    }
}

void SimulatorHost::handleFrame(const QByteArray& frame, std::chrono::steady_clock::time_point arrived)
{
    using clock = std::chrono::steady_clock;
    // The request occupies the line for its own length; frames that came together queue up.
    // The reply is scheduled from that moment, so one sleep covers both directions.
    if (m_emulateWire)
        m_lineFree = std::max(arrived, m_lineFree) + wireTime(int(frame.size()));
    VirtualController::Reply reply;
    int splitPauseMs = 0;
    {
        std::lock_guard guard(m_lock);
        m_model.advanceTo(std::chrono::duration_cast<std::chrono::milliseconds>(arrived - *m_started));
        reply = m_model.respondDetailed(frame);
        splitPauseMs = m_model.scenario().faults.splitPauseMs;
    }
    if (m_observer)
        m_observer(frame, reply.bytes());
    if (reply.vanish) {
        vanish();
        return;
    }
    clock::time_point due = m_emulateWire ? m_lineFree : clock::now();
    for (int i = 0; i < reply.writes.size(); ++i) {
        if (i > 0) {
            due = std::max(due, clock::now()) + std::chrono::milliseconds(splitPauseMs);
            std::this_thread::sleep_until(due);
        }
        const QByteArray& part = reply.writes[i];
        if (!m_emulateWire) {
            writeAll(part);
            continue;
        }
        // One byte at a time, each when its ten bits would have left the wire.
        for (qsizetype k = 0; k < part.size(); ++k) {
            due += wireTime(1);
            if (k + 1 < part.size()) {
                std::this_thread::sleep_until(due);
            } else {
                // A late wake-up of the last byte would delay the whole reply, while one of an
                // earlier byte is made up by the next: the last one waits out its final stretch
                // awake, as a virtual machine's timers may wake up a millisecond late.
                std::this_thread::sleep_until(due - kFinalByteWatch);
                while (clock::now() < due)
                    std::this_thread::yield();
            }
            writeAll(QByteArray(1, part[k]));
        }
    }
}

bool SimulatorHost::writeAll(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            // The pty buffer is full because nobody reads; drop the rest rather than hang.
            pollfd out{m_master, POLLOUT, 0};
            if (::poll(&out, 1, kWriteStallMs) > 0)
                continue;
        }
        return false;
    }
    return true;
}

void SimulatorHost::vanish()
{
    // Closing the master is what unplugging looks like from the slave side.
    m_serving = false;
    ::close(m_master);
    ::close(m_slave);
    m_master = m_slave = -1;
}
