// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/FrameReader.h"
#include "sim/VirtualController.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Serves a VirtualController on a pseudo-terminal from its own thread; the tool opens the slave.
class SimulatorHost {
public:
    static constexpr int kDefaultBaud = 19200;

    explicit SimulatorHost(const Scenario& scenario);
    ~SimulatorHost();
    SimulatorHost(const SimulatorHost&) = delete;
    SimulatorHost& operator=(const SimulatorHost&) = delete;

    // Before start(): spend 10 bits per byte at this rate in both directions, as a real line would.
    void setWireTiming(bool emulate, int baud = kDefaultBaud);
    bool wireTiming() const { return m_emulateWire; }
    // Called on the serving thread for every request frame and the bytes sent back.
    void setFrameObserver(std::function<void(const QByteArray& request, const QByteArray& reply)> f);

    // Opens the pty and starts serving; false with a reason when the system refuses a pty.
    // After the port has vanished it opens a new one, as when an adapter is plugged back in.
    bool start(QString* error = nullptr);
    // The slave device the tool opens, e.g. /dev/pts/3.
    QString devicePath() const { return m_devicePath; }
    // Ends the serving thread and closes the pty; safe to call twice.
    void stop();
    // False once stopped or once the port has vanished.
    bool isServing() const { return m_serving.load(); }

    // Runs f under the model's lock, between two requests.
    void inspect(const std::function<void(VirtualController&)>& f);

    // How long the given number of bytes occupy the line at the configured rate.
    std::chrono::nanoseconds wireTime(int bytes) const;

private:
    void serve();
    void handleFrame(const QByteArray& frame, std::chrono::steady_clock::time_point arrived);
    bool writeAll(const QByteArray& bytes);
    void vanish();
    void closeFds();

    VirtualController m_model;
    std::mutex m_lock;
    FrameReader m_reader;
    std::function<void(const QByteArray&, const QByteArray&)> m_observer;
    std::thread m_thread;
    std::atomic<bool> m_serving{false};
    bool m_emulateWire = false;
    int m_baud = kDefaultBaud;
    int m_master = -1;
    int m_slave = -1; // kept open so the master never reads EIO while the tool has the port closed
    int m_wake = -1;  // eventfd that tells the serving thread to stop
    QString m_devicePath;
    std::chrono::steady_clock::time_point m_lineFree{};
    // When serving first began: the scenario's script counts its times from here, across a
    // port that vanished and came back.
    std::optional<std::chrono::steady_clock::time_point> m_started;
};
