// SPDX-License-Identifier: GPL-3.0-or-later
#include "serve/core/ServeAddress.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QNetworkInterface>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ServeAddress", text);
}

// An IPv6 address goes in brackets so that the colon before the port stays apart from its own
// colons: "::1" with port 8080 becomes "[::1]:8080", while an IPv4 address passes unchanged.
QString hostText(const QHostAddress& host)
{
    return host.protocol() == QAbstractSocket::IPv6Protocol
        ? QLatin1Char('[') + host.toString() + QLatin1Char(']')
        : host.toString();
}

} // namespace

// The text is split into host and port, then the port is checked as digits in range, then the host
// must be a literal address. A bare "8080" has no colon, so the whole text is the port and the
// host keeps its loopback default. The reason is written only when error is not null.
std::optional<ServeAddress> ServeAddress::parse(const QString& text, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QString hostPart;
    QString portPart = text;
    if (text.startsWith(QLatin1Char('['))) {
        // Looking for "]:" rather than "]" also refuses a bracketed host with no port, such as
        // "[::1]" or "[::1]8080".
        const qsizetype close = text.indexOf(QLatin1String("]:"));
        if (close < 0)
            return fail(tr("an IPv6 address goes in brackets before the port: [::1]:8080"));
        // For "[::1]:8080" close is 4, so the host is the three characters from index 1, "::1",
        // and the port starts at index 6, "8080".
        hostPart = text.mid(1, close - 1);
        portPart = text.mid(close + 2);
    } else if (const qsizetype colon = text.lastIndexOf(QLatin1Char(':')); colon >= 0) {
        hostPart = text.left(colon);
        portPart = text.mid(colon + 1);
        // "::1:8080" could be read more than one way.
        if (hostPart.contains(QLatin1Char(':')))
            return fail(tr("an IPv6 address goes in brackets before the port: [::1]:8080"));
    }
    bool ok = false;
    const uint port = portPart.toUInt(&ok);
    // Any character that is not a digit fails the port, as does an empty port after a trailing
    // colon. toUInt reports an overflow through ok, and the range check then refuses a value such
    // as 70000. Port 0 passes.
    const bool digits = !portPart.isEmpty()
        && std::all_of(portPart.begin(), portPart.end(), [](QChar c) { return c.isDigit(); });
    if (!digits || !ok || port > 65535)
        return fail(tr("the port must be a number from 0 to 65535, not \"%1\"").arg(portPart));
    ServeAddress out;
    out.port = quint16(port);
    // ":8080", "8080" and "localhost:8080" all keep the struct's default LocalHost.
    if (hostPart.isEmpty() || hostPart == QLatin1String("localhost"))
        return out;
    // An address, never a name: a name could stand for another machine tomorrow.
    QHostAddress host;
    // setAddress fails on names, so "myhost:8080" is refused. A scoped address such as
    // "[fe80::1%eth0]:8080" parses, but it is refused for its scope.
    if (!host.setAddress(hostPart) || !host.scopeId().isEmpty())
        return fail(tr("\"%1\" is no IPv4 or IPv6 address of this machine").arg(hostPart));
    out.host = host;
    return out;
}

ServeAddress ServeAddress::loopback(quint16 port)
{
    return {QHostAddress(QHostAddress::LocalHost), port};
}

ServeAddress ServeAddress::everyInterface(quint16 port)
{
    return {QHostAddress(QHostAddress::AnyIPv4), port};
}

// Both wildcards count. everyInterface makes only the IPv4 one, but a parsed "[::]:8080" gives the
// IPv6 one.
bool ServeAddress::isEveryInterface() const
{
    return host == QHostAddress(QHostAddress::AnyIPv4) || host == QHostAddress(QHostAddress::AnyIPv6);
}

QString ServeAddress::text() const
{
    return hostText(host) + QLatin1Char(':') + QString::number(port);
}

QStringList ServeAddress::urls(const QString& key, quint16 boundPort) const
{
    const QString query = key.isEmpty() ? QString() : QStringLiteral("?key=") + key;
    const auto url = [&](const QHostAddress& at) {
        return QStringLiteral("http://%1:%2/%3").arg(hostText(at)).arg(boundPort).arg(query);
    };
    if (!isEveryInterface())
        return {url(host)};
    QStringList out;
    // Under the IPv4 wildcard only IPv4 addresses are listed. Under the IPv6 one, both families
    // are listed.
    const bool v6 = host.protocol() == QAbstractSocket::IPv6Protocol;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        // Interfaces that are down, not running, or loopback offer nothing a phone could reach.
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : i.addressEntries()) {
            const QHostAddress ip = entry.ip();
            // A link-local address needs its interface named, which no phone's browser takes.
            if (ip.isLinkLocal() || (!v6 && ip.protocol() != QAbstractSocket::IPv4Protocol))
                continue;
            out << url(ip);
        }
    }
    // No address beyond loopback: the machine's name is what is left to try.
    if (out.isEmpty())
        out << QStringLiteral("http://%1:%2/%3").arg(QHostInfo::localHostName()).arg(boundPort).arg(query);
    // While serving on every interface the list is never empty, because of the machine's name
    // added above.
    return out;
}
