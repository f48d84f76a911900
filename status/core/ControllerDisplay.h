// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// How the controller found by a scan is named, and which of its settings the controller tab offers.
struct ControllerDisplay {
    QString caption = QStringLiteral("Unknown");   // the main window's lblZBtype
    QString modelText = QStringLiteral("Unknown"); // txtSysVer before the version
    bool showConfig = true;
    bool showBaseBits = true;
    bool showNewBits = true;

    // type and systemVersion are -1 when the controller reply did not come.
    static ControllerDisplay forController(int type, int systemVersion);
    // txtSysVer: the model text, directly followed by the version when the reply carried one.
    QString systemVersionText(int systemVersion) const;
};
