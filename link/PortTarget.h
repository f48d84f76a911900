// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// What a port number points at: a serial device by its path, or a serial line across the network,
// "tcp://HOST:PORT" for the raw bytes of the line and "rfc2217://HOST:PORT" for a Telnet
// connection that also sets the line's speed and format.
struct PortTarget {
    enum class Kind { Device, Tcp, Rfc2217 };

    Kind kind = Kind::Device;
    QString device; // Device: the path
    QString host;   // Tcp, Rfc2217
    quint16 port = 0;

    // Empty with a reason when the text names no target: an unknown scheme, no host, a port
    // outside 1..65535.
    static std::optional<PortTarget> parse(const QString& text, QString* error = nullptr);
    // Whether a text names a network target, judged by its scheme alone; no look-up, no connection.
    static bool isNetwork(const QString& text);

    bool isNetwork() const { return kind != Kind::Device; }
    // "host:port", with brackets around an IPv6 address.
    QString address() const;
    // The text parse() reads back.
    QString text() const;
};
