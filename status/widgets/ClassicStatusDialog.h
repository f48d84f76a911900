// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "status/widgets/StatusDialog.h"

// The classic status view: system state, DIP switches, 16 track units and 8 peripheral units.
class ClassicStatusDialog : public StatusDialog {
    Q_OBJECT
public:
    explicit ClassicStatusDialog(QWidget* parent = nullptr);
};
