// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/MessageBoxes.h"

// Boxes that nobody sees: the watch's scans report what went wrong as events instead.
class QuietMessageBoxes final : public MessageBoxes {
public:
    BoxAnswer show(const QString&, BoxIcon, BoxButtons, const QString&) override
    {
        ++m_kept;
        return BoxAnswer::Ok;
    }
    // Boxes that would have been shown.
    int kept() const { return m_kept; }

private:
    int m_kept = 0;
};
