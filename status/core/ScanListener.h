#pragma once

#include "common/Selector.h"

#include <QString>

// What the status scan tells the rest of the window, without knowing the tabs.
class ScanListener {
public:
    virtual ~ScanListener() = default;

    // Replaces the track-module selector's items and selects fill.selected (-1: nothing).
    virtual void fillKxSelector(const SelectorFill& fill) = 0;
    virtual void UpdateKxSelection() = 0;
    // Replaces the peripheral selector's items and selects fill.selected (-1: nothing).
    virtual void fillGxSelector(const SelectorFill& fill) = 0;
    virtual void UpdateGxSelection() = 0;
    virtual void ShowZbPanels(bool showConfig, bool showBaseBits, bool showNewBits) = 0;
    // Caption of the controller-model label, which is shown from then on.
    virtual void showZbType(const QString& caption) = 0;
};
