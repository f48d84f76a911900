// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/WatchEvent.h"

QString WatchEvent::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Found:
        return QStringLiteral("found");
    case Kind::Appeared:
        return QStringLiteral("appeared");
    case Kind::Disappeared:
        return QStringLiteral("disappeared");
    case Kind::Status:
        return QStringLiteral("status");
    case Kind::Version:
        return QStringLiteral("version");
    case Kind::Type:
        return QStringLiteral("type");
    case Kind::SystemStatus:
        return QStringLiteral("system status");
    case Kind::Silent:
        return QStringLiteral("silent");
    case Kind::Answering:
        return QStringLiteral("answering");
    }
    return {};
}

std::optional<WatchEvent::Kind> WatchEvent::kindOf(const QString& name)
{
    for (int k = int(Kind::Found); k <= int(Kind::Answering); ++k) {
        if (kindName(Kind(k)) == name)
            return Kind(k);
    }
    return std::nullopt;
}
