// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Selector.h"

#include <QString>

// What the status scan tells the rest of the window, without knowing the tabs.
class ScanListener {
public:
    virtual ~ScanListener() = default;

    // Replaces the track-module selector's items and selects fill.selected (-1: nothing).
    virtual void fillTrackSelector(const SelectorFill& fill) = 0;
    virtual void updateTrackSelection() = 0;
    // Replaces the peripheral selector's items and selects fill.selected (-1: nothing).
    virtual void fillPeripheralSelector(const SelectorFill& fill) = 0;
    virtual void updatePeripheralSelection() = 0;
    virtual void showControllerPanels(bool showConfig, bool showBaseBits, bool showNewBits) = 0;
    // Caption of the controller-model label, which is shown from then on.
    virtual void showControllerType(const QString& caption) = 0;
};
