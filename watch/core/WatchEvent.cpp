// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/WatchEvent.h"

#include <QCoreApplication>

// QT_TRANSLATE_NOOP only marks the English words for translation. It returns them unchanged, so
// these fixed names are what logs store and kindOf matches. The empty result is reached only for a
// value outside the enum.
QString WatchEvent::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Found:
        return QString::fromLatin1(QT_TRANSLATE_NOOP("WatchEvent", "found"));
    case Kind::Appeared:
        return QString::fromLatin1(QT_TRANSLATE_NOOP("WatchEvent", "appeared"));
    case Kind::Disappeared:
        return QString::fromLatin1(QT_TRANSLATE_NOOP("WatchEvent", "disappeared"));
    case Kind::Status:
        return QString::fromLatin1(QT_TRANSLATE_NOOP("WatchEvent", "status"));
    case Kind::Version:
        return QString::fromLatin1(QT_TRANSLATE_NOOP("WatchEvent", "version"));
    case Kind::Type:
        return QString::fromLatin1(QT_TRANSLATE_NOOP("WatchEvent", "type"));
    case Kind::SystemStatus:
        return QString::fromLatin1(QT_TRANSLATE_NOOP("WatchEvent", "system status"));
    case Kind::Silent:
        return QString::fromLatin1(QT_TRANSLATE_NOOP("WatchEvent", "silent"));
    case Kind::Answering:
        return QString::fromLatin1(QT_TRANSLATE_NOOP("WatchEvent", "answering"));
    case Kind::NotKnown:
        return QString::fromLatin1(QT_TRANSLATE_NOOP("WatchEvent", "not known"));
    }
    return {};
}

// This walks the kinds as integers from Found to kLastKind, so it relies on the enum having no
// gaps. The match is exact and case-sensitive: "Found" gives no kind.
std::optional<WatchEvent::Kind> WatchEvent::kindOf(const QString& name)
{
    for (int k = int(Kind::Found); k <= int(kLastKind); ++k) {
        if (kindName(Kind(k)) == name)
            return Kind(k);
    }
    return std::nullopt;
}

// The context "WatchEvent" finds the strings marked in kindName. Without a translation the English
// name comes back.
QString WatchEvent::shownKindName(Kind kind)
{
    return QCoreApplication::translate("WatchEvent", kindName(kind).toLatin1().constData());
}
