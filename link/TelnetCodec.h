// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMap>
#include <array>

// The Telnet side of a serial line shared over the network (RFC 854, RFC 2217): escapes the
// line's bytes on the way out, takes Telnet commands out of what comes in and answers them, and
// asks the server for 19200 baud, 8 data bits, no parity, 1 stop bit, no flow control, DTR and
// RTS raised. No I/O: bytes in, bytes out, so every split of a sequence can be tested.
class TelnetCodec {
public:
    static constexpr quint32 kBaud = 19200;

    // The offers that open the conversation: binary both ways, no go-ahead, and port control.
    QByteArray start();
    // The line's bytes as they go on the wire.
    QByteArray encode(const QByteArray& line) const;
    // Takes bytes as they came off the wire, in any pieces: returns the line's bytes among them and
    // adds to `answer` what must go back to the server.
    QByteArray decode(const QByteArray& wire, QByteArray& answer);

    // The server took up port control and confirmed every setting asked for.
    bool isConfigured() const;
    // The server said it will not do port control.
    bool isRefused() const { return m_comPortRefused; }
    // The speed the server last reported, 0 before it did.
    quint32 reportedBaud() const { return m_reportedBaud; }

private:
    enum class State { Off, Asked, On };
    enum class Step { Data, Command, Option, Sub, SubCommand };

    void onOption(quint8 verb, quint8 option, QByteArray& answer);
    void onSubnegotiation();
    QByteArray settings();
    static QByteArray command(quint8 verb, quint8 option);

    // Per option: what we do (WILL) and what the server does (DO from our side).
    std::array<State, 256> m_local{};
    std::array<State, 256> m_remote{};
    // Per option: whether we answered it already, for our side and for the server's.
    std::array<bool, 256> m_localAnswered{};
    std::array<bool, 256> m_remoteAnswered{};
    bool m_settingsSent = false;
    bool m_comPortRefused = false;
    QMap<quint8, int> m_awaited; // port-control settings sent and not yet confirmed, by command
    quint32 m_reportedBaud = 0;

    Step m_step = Step::Data;
    quint8 m_verb = 0;
    QByteArray m_sub;
    bool m_afterCr = false;
};
