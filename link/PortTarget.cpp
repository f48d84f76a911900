// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/PortTarget.h"

#include <QUrl>

namespace {

const QString kTcp = QStringLiteral("tcp");
const QString kRfc2217 = QStringLiteral("rfc2217");

QString schemeOf(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1String("://"));
    return at > 0 ? text.left(at).toLower() : QString();
}

} // namespace

std::optional<PortTarget> PortTarget::parse(const QString& text, QString* error)
{
    const auto fail = [&](const QString& why) -> std::optional<PortTarget> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return fail(QStringLiteral("no device path or network address given"));
    const QString scheme = schemeOf(trimmed);
    // Without a scheme the text is taken as a device path as it stands; whether the path exists is
    // not checked.
    if (scheme.isEmpty()) {
        PortTarget t;
        t.device = trimmed;
        return t;
    }
    if (scheme != kTcp && scheme != kRfc2217) {
        return fail(QStringLiteral("\"%1\" is no target: use a device path, tcp://HOST:PORT or "
                                   "rfc2217://HOST:PORT")
                        .arg(trimmed));
    }
    const QUrl url(trimmed, QUrl::StrictMode);
    // Only a bare host and port pass: user info, a query, a fragment or any path other than "/"
    // are refused.
    const bool onlyHostAndPort = url.isValid() && url.userInfo().isEmpty()
        && (url.path().isEmpty() || url.path() == QLatin1String("/")) && !url.hasQuery()
        && !url.hasFragment();
    if (!onlyHostAndPort || url.host().isEmpty())
        return fail(
            QStringLiteral("\"%1\" is no network address: write %2://HOST:PORT").arg(trimmed, scheme));
    if (url.port() < 1 || url.port() > 65535)
        return fail(QStringLiteral("\"%1\" needs a port number from 1 to 65535 after the host").arg(trimmed));
    PortTarget t;
    t.kind = scheme == kTcp ? Kind::Tcp : Kind::Rfc2217;
    t.host = url.host();
    // The range check above keeps this cast from cutting the number.
    t.port = quint16(url.port());
    return t;
}

bool PortTarget::isNetwork(const QString& text)
{
    const QString scheme = schemeOf(text.trimmed());
    return scheme == kTcp || scheme == kRfc2217;
}

QString PortTarget::address() const
{
    // An IPv6 host holds colons and gets brackets: host "::1" with port 2217 gives "[::1]:2217".
    const QString h = host.contains(u':') ? u'[' + host + u']' : host;
    return h + u':' + QString::number(port);
}

QString PortTarget::text() const
{
    switch (kind) {
    case Kind::Device:
        return device;
    case Kind::Tcp:
        return kTcp + QLatin1String("://") + address();
    case Kind::Rfc2217:
        return kRfc2217 + QLatin1String("://") + address();
    }
    // Reached only for a kind value outside the enum; the device text is returned then.
    return device;
}
