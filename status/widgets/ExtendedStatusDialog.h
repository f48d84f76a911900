// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "status/widgets/StatusDialog.h"

// The extended status view: system state, both units of 16 track modules with their versions,
// 8 peripheral units and 16 YQ modules.
class ExtendedStatusDialog : public StatusDialog {
    Q_OBJECT
public:
    explicit ExtendedStatusDialog(QWidget* parent = nullptr);

private:
    void addSeparator(const QString& name, int left);
};
