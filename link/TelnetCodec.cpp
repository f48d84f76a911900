// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/TelnetCodec.h"

#include <utility>

// Telnet's own codes (RFC 854, 856, 858) and those of its serial port option (RFC 2217). They
// belong to the network line, not to the controller's protocol, and are written here only.
namespace {

constexpr quint8 kSe = 240;
constexpr quint8 kSb = 250;
constexpr quint8 kWill = 251;
constexpr quint8 kWont = 252;
constexpr quint8 kDo = 253;
constexpr quint8 kDont = 254;
constexpr quint8 kIac = 255;

constexpr quint8 kBinary = 0;
constexpr quint8 kSuppressGoAhead = 3;
constexpr quint8 kComPort = 44;

// Client commands of the port option; the server confirms each with the code plus 100.
constexpr quint8 kSetBaudRate = 1;
constexpr quint8 kSetDataSize = 2;
constexpr quint8 kSetParity = 3;
constexpr quint8 kSetStopSize = 4;
constexpr quint8 kSetControl = 5;
constexpr quint8 kServerReply = 100;

constexpr quint8 kParityNone = 1;
constexpr quint8 kOneStopBit = 1;
constexpr quint8 kNoFlowControl = 1;
constexpr quint8 kDtrOn = 8;
constexpr quint8 kRtsOn = 11;

// The longest subnegotiation worth keeping; a longer one is read to its end and dropped.
constexpr qsizetype kMaxSub = 64;

QByteArray bytes(std::initializer_list<quint8> values)
{
    QByteArray out;
    for (quint8 v : values)
        out.append(char(v));
    return out;
}

bool weDo(quint8 option)
{
    return option == kBinary || option == kSuppressGoAhead || option == kComPort;
}

bool weAccept(quint8 option)
{
    return option == kBinary || option == kSuppressGoAhead;
}

QByteArray escaped(const QByteArray& bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + 2);
    for (char c : bytes) {
        out.append(c);
        if (quint8(c) == kIac)
            out.append(c);
    }
    return out;
}

} // namespace

QByteArray TelnetCodec::command(quint8 verb, quint8 option)
{
    return bytes({kIac, verb, option});
}

QByteArray TelnetCodec::start()
{
    for (quint8 option : {kBinary, kSuppressGoAhead}) {
        m_local[option] = State::Asked;
        m_remote[option] = State::Asked;
    }
    m_local[kComPort] = State::Asked;
    return command(kWill, kBinary) + command(kDo, kBinary) + command(kWill, kSuppressGoAhead)
        + command(kDo, kSuppressGoAhead) + command(kWill, kComPort);
}

QByteArray TelnetCodec::encode(const QByteArray& line) const
{
    const bool binary = m_local[kBinary] == State::On;
    QByteArray out;
    out.reserve(line.size() + 4);
    for (char c : line) {
        out.append(c);
        if (quint8(c) == kIac)
            out.append(c);
        else if (c == '\r' && !binary)
            out.append('\0'); // a lone CR is "CR NUL" outside binary mode
    }
    return out;
}

QByteArray TelnetCodec::decode(const QByteArray& wire, QByteArray& answer)
{
    QByteArray line;
    line.reserve(wire.size());
    for (char c : wire) {
        const quint8 b = quint8(c);
        switch (m_step) {
        case Step::Data:
            if (b == kIac) {
                m_step = Step::Command;
                break;
            }
            if (!(m_afterCr && b == 0 && m_remote[kBinary] != State::On))
                line.append(c);
            m_afterCr = c == '\r';
            break;
        case Step::Command:
            m_step = Step::Data;
            if (b == kIac) {
                line.append(c);
                m_afterCr = false;
            } else if (b >= kWill && b <= kDont) {
                m_verb = b;
                m_step = Step::Option;
            } else if (b == kSb) {
                m_sub.clear();
                m_step = Step::Sub;
            } // other commands (NOP, GA, data mark, ...) carry nothing for the line
            break;
        case Step::Option:
            onOption(m_verb, b, answer);
            m_step = Step::Data;
            break;
        case Step::Sub:
            if (b == kIac)
                m_step = Step::SubCommand;
            else if (m_sub.size() <= kMaxSub)
                m_sub.append(c);
            break;
        case Step::SubCommand:
            if (b == kIac) {
                if (m_sub.size() <= kMaxSub)
                    m_sub.append(c);
                m_step = Step::Sub;
            } else if (b == kSe) {
                if (m_sub.size() <= kMaxSub)
                    onSubnegotiation();
                m_step = Step::Data;
            } else {
                // A command inside a subnegotiation ends it unfinished; the command still counts.
                m_step = Step::Command;
                const QByteArray rest(1, c);
                line += decode(rest, answer);
            }
            break;
        }
    }
    return line;
}

void TelnetCodec::onOption(quint8 verb, quint8 option, QByteArray& answer)
{
    // Each option is answered once each way: a server that repeats itself, or swings an option
    // back and forth, gets no stream of answers to pile up while it does not read them.
    const auto reply = [&](std::array<bool, 256>& answered, quint8 answerVerb) {
        if (!std::exchange(answered[option], true))
            answer += command(answerVerb, option);
    };
    switch (verb) {
    case kDo:
        if (!weDo(option)) {
            reply(m_localAnswered, kWont);
        } else if (m_local[option] != State::On) {
            if (m_local[option] == State::Off)
                reply(m_localAnswered, kWill);
            m_local[option] = State::On;
            if (option == kComPort && !std::exchange(m_settingsSent, true))
                answer += settings();
        }
        break;
    case kDont:
        if (m_local[option] == State::On)
            reply(m_localAnswered, kWont);
        if (m_local[option] == State::Asked && option == kComPort)
            m_comPortRefused = true;
        m_local[option] = State::Off;
        break;
    case kWill:
        if (!weAccept(option)) {
            reply(m_remoteAnswered, kDont);
        } else if (m_remote[option] != State::On) {
            if (m_remote[option] == State::Off)
                reply(m_remoteAnswered, kDo);
            m_remote[option] = State::On;
        }
        break;
    case kWont:
        if (m_remote[option] == State::On)
            reply(m_remoteAnswered, kDont);
        m_remote[option] = State::Off;
        break;
    }
}

QByteArray TelnetCodec::settings()
{
    const auto set = [this](quint8 code, const QByteArray& value, bool awaited) {
        if (awaited)
            ++m_awaited[code];
        return bytes({kIac, kSb, kComPort, code}) + escaped(value) + bytes({kIac, kSe});
    };
    const QByteArray baud =
        bytes({quint8(kBaud >> 24), quint8(kBaud >> 16), quint8(kBaud >> 8), quint8(kBaud)});
    // DTR and RTS are raised as on a cable; a server whose device has no modem lines (a pty) does
    // not confirm them, so only the line's format has to be confirmed.
    return set(kSetBaudRate, baud, true) + set(kSetDataSize, bytes({8}), true)
        + set(kSetParity, bytes({kParityNone}), true) + set(kSetStopSize, bytes({kOneStopBit}), true)
        + set(kSetControl, bytes({kNoFlowControl}), true) + set(kSetControl, bytes({kDtrOn}), false)
        + set(kSetControl, bytes({kRtsOn}), false);
}

void TelnetCodec::onSubnegotiation()
{
    if (m_sub.size() < 2 || quint8(m_sub[0]) != kComPort || quint8(m_sub[1]) <= kServerReply)
        return; // notifications of line and modem state, and anything else, are not needed
    const quint8 code = quint8(m_sub[1]) - kServerReply;
    if (code == kSetBaudRate && m_sub.size() >= 6) {
        m_reportedBaud = quint32(quint8(m_sub[2])) << 24 | quint32(quint8(m_sub[3])) << 16
            | quint32(quint8(m_sub[4])) << 8 | quint32(quint8(m_sub[5]));
    }
    const auto it = m_awaited.find(code);
    if (it != m_awaited.end() && --it.value() <= 0)
        m_awaited.erase(it);
}

bool TelnetCodec::isConfigured() const
{
    return m_local[kComPort] == State::On && m_awaited.isEmpty() && m_reportedBaud == kBaud;
}
