// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/ModuleTypes.h"

#include <QString>

struct ModuleRegistry;

// Which panels a track-module selection shows.
struct KxSelectionRule {
    bool kx60Panels = false;
    bool kxRPanels = false;
    bool wzlaMPanels = false;
    int selectionKind = 0; // 1 one readable module, 2 "All_KXxx", 0 anything else
    QString typeText;
    bool typeVisible = false;
    bool showMsPanel = false; // a single KX60: the MS panel without its Set button
    // What every unit of the selection takes, as the scan saw it; nothing beyond it is offered.
    ModuleTypes::Capabilities takes{~0u, ~0u};
    // The classic view cannot tell whether the "KX-R" is a KX60, so the selection is offered less.
    bool classicDoubt = false;
    bool operator==(const KxSelectionRule&) const = default;
};

// The visibilities set by showPanels.
struct KxPanelVisibility {
    bool hfi = true, al = true, dcs = true, pwmm = true, ocd = true;
    bool setMs = true, ms = true, pc = true;
    bool ad = true, lc = true;
    bool bank1 = true;
    bool selectBank0 = false; // Bank 0 becomes the selected bank option
    bool operator==(const KxPanelVisibility&) const = default;
};

// The Get buttons and the cmdMS(1) button, set by updateMsButton.
struct KxMsButton {
    bool getButtons = false;
    QString caption;
    bool visible = false;
    bool operator==(const KxMsButton&) const = default;
};

// The view rules of the track tab, as pure functions of the selection.
class TrackPanels {
public:
    enum SelectionKind { Other = 0, Readable = 1, AllKXxx = 2 };

    // The first matching row for the item code (group code, or an address read in the registry).
    static KxSelectionRule selectionRule(int code, const ModuleRegistry& registry);
    static KxPanelVisibility showKxPanels(bool kx60Panels, bool kxRPanels, bool wzlaMPanels);
    static KxMsButton msButton(int selectionKind);
    // Hides what the selection does not take. The panel table offers what the type takes, so this
    // changes only a selection the scan saw through the classic view.
    static KxPanelVisibility limitTo(KxPanelVisibility v, const KxSelectionRule& rule);
    // Everything together, in the order updateTrackSelection applies it.
    static KxPanelVisibility panelsFor(const KxSelectionRule& rule);
};
