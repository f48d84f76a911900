// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/SimulatedPort.h"

#include <QSet>

namespace SimulatedPort {

// Only the text before the first '=' counts. For example, overrides "16=/a" and "15=/b" leave 14.
int choose(const QStringList& overrides)
{
    QSet<int> taken;
    for (const QString& o : overrides)
        taken.insert(o.section(QLatin1Char('='), 0, 0).trimmed().toInt());
    for (int n = kPreferred; n >= 1; --n) {
        if (!taken.contains(n))
            return n;
    }
    return 0;
}

} // namespace SimulatedPort
