// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/RequestFaults.h"

#include <QStringList>

namespace {

const QString kEmpty = QStringLiteral("empty");

bool failWith(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// "empty" yields an empty request. Any other text is one to seven comma-separated values, each
// trimmed and 0..127, appended in order.
bool parseRequest(const QString& text, QByteArray& out, QString* error)
{
    out.clear();
    if (text == kEmpty)
        return true;
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() > 7)
        return failWith(error, QStringLiteral("\"%1\": a request has at most 7 values").arg(text));
    for (const QString& part : parts) {
        bool ok = false;
        const int v = part.trimmed().toInt(&ok);
        if (!ok || v < 0 || v > 127)
            return failWith(error,
                            QStringLiteral("\"%1\" is not a request: values 0..127 separated by "
                                           "commas, or \"empty\"")
                                .arg(text));
        out.append(char(v));
    }
    return true;
}

} // namespace

namespace RequestFaults {

std::optional<RequestFault> parse(const QString& text, QString* error)
{
    // Lowercasing lets "1,2=No-Reply" and "EMPTY=vanish" match the lowercase names and the "empty"
    // keyword.
    const QString trimmed = text.trimmed().toLower();
    const auto equals = trimmed.indexOf(QLatin1Char('='));
    // indexOf gives -1 without '=' and 0 for text like "=no-reply", so both a missing '=' and an
    // empty request part are rejected here.
    if (equals <= 0) {
        failWith(error, QStringLiteral("\"%1\" should have the form REQUEST=KIND[@N]").arg(text));
        return std::nullopt;
    }
    RequestFault fault;
    if (!parseRequest(trimmed.left(equals), fault.request, error))
        return std::nullopt;
    QString kind = trimmed.mid(equals + 1);
    // "no-reply@3" gives occurrence 3 and kind "no-reply". Without '@', occurrence stays -1,
    // meaning every request with this content.
    if (const auto at = kind.indexOf(QLatin1Char('@')); at >= 0) {
        bool ok = false;
        fault.occurrence = kind.mid(at + 1).toInt(&ok);
        // An empty or non-numeric count after '@', as in "no-reply@" or "no-reply@x", fails toInt
        // and is rejected.
        if (!ok || fault.occurrence < 0) {
            failWith(error, QStringLiteral("\"%1\" is not a count of requests").arg(kind.mid(at + 1)));
            return std::nullopt;
        }
        kind = kind.left(at);
    }
    const auto f = FaultNames::parse(kind);
    // "none" is a known name but injects nothing, so it is refused like an unknown one.
    if (!f || *f == Fault::None) {
        failWith(error,
                 QStringLiteral("unknown fault \"%1\"; known: %2")
                     .arg(kind, FaultNames::injectable().join(QStringLiteral(", "))));
        return std::nullopt;
    }
    fault.fault = *f;
    return fault;
}

// Writes the form parse reads: request bytes as unsigned decimals joined by commas, or "empty",
// then "=" and the fault name, then "@N" only when occurrence is not -1.
QString text(const RequestFault& fault)
{
    QStringList values;
    for (char v : fault.request)
        values << QString::number(int(quint8(v)));
    QString out = (fault.request.isEmpty() ? kEmpty : values.join(QLatin1Char(','))) + QLatin1Char('=')
        + FaultNames::name(fault.fault);
    if (fault.occurrence >= 0)
        out += QLatin1Char('@') + QString::number(fault.occurrence);
    return out;
}

// The count for a content is taken once per request, at the first fault naming it, so several
// faults on the same content share one index. The first fault in list order that applies wins.
// With "1,2=no-reply@0" before "1,2=bad-checksum", the first 1,2 request (index 0) gets NoReply
// and the second (index 1) gets BadChecksum.
Fault Counter::next(const QList<RequestFault>& faults, const QByteArray& request)
{
    Fault hit = Fault::None;
    int index = -1;
    for (const RequestFault& f : faults) {
        if (f.request != request)
            continue;
        // Only contents some fault names are counted, so a long run keeps no record of the rest.
        if (index < 0)
            index = m_seen[request]++;
        if (hit == Fault::None && (f.occurrence < 0 || f.occurrence == index))
            hit = f.fault;
    }
    return hit;
}

} // namespace RequestFaults
