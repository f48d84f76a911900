// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/core/StatusField.h"

// Appends a single field under the bare name, with no index.
void StatusFields::add(std::vector<StatusField>& out, const char* name, const QString& text)
{
    out.push_back({QLatin1String(name), text});
}
