// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/Scenario.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

// Faults on requests of a given content, as the option and the scenario file write them:
// "1,2=no-reply@0" loses the reply to the first version request, "empty=bad-checksum@3" spoils the
// reply to the fourth empty frame, "1,11,33=no-reply" every reply to the status poll of track module 1.
namespace RequestFaults {

std::optional<RequestFault> parse(const QString& text, QString* error);
QString text(const RequestFault& fault);

// Counts the requests whose content a fault names and tells which fault hits the one just received.
class Counter {
public:
    Fault next(const QList<RequestFault>& faults, const QByteArray& request);

private:
    QHash<QByteArray, int> m_seen;
};

} // namespace RequestFaults
