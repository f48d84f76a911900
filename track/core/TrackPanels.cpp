// SPDX-License-Identifier: GPL-3.0-or-later
#include "track/core/TrackPanels.h"

#include "common/ModuleRegistry.h"
#include "common/Selector.h"
#include "protocol/TrackProtocol.h"
#include "track/core/WritableValues.h"

#include <QCoreApplication>

#include <algorithm>
#include <initializer_list>

// Derives the track tab's view state from the selection. selectionRule reads the item code and the
// registry into a rule, and showKxPanels turns the rule's three type flags into panel
// visibilities. limitTo then hides panels for parameters the selection cannot take, and panelsFor
// chains these steps in that order. msButton sets the MS button from the selection kind alone.
// Each function only computes a result; none touches widgets or the registry.
KxSelectionRule TrackPanels::selectionRule(int code, const ModuleRegistry& registry)
{
    KxSelectionRule r;
    const auto set = [&r](bool a, bool b, bool c, int kind, const QString& type) {
        r.kx60Panels = a;
        r.kxRPanels = b;
        r.wzlaMPanels = c;
        r.selectionKind = kind;
        r.typeText = type;
        r.typeVisible = true;
    };
    const auto takes = [&r, &registry](int type) {
        r.takes = WritableValues::track(type, registry.classicView);
        // classicDoubt is true when the classic-view narrowing removed something the recorded type
        // takes.
        r.classicDoubt = r.takes != ModuleTypes::track(type);
    };
    switch (code) {
    case KxItem::AllKX60:
        set(true, false, false, Other, ModuleTypes::displayName(KxCode::KX60));
        takes(KxCode::KX60);
        return r;
    case KxItem::AllWZLA:
        set(false, false, true, Other, ModuleTypes::displayName(KxCode::WZLAm));
        takes(KxCode::WZLAm);
        return r;
    case KxItem::AllKXR:
        set(false, true, false, Other, ModuleTypes::displayName(KxCode::KXR));
        takes(KxCode::KXR);
        return r;
    case KxItem::AllKXxx:
        set(true, false, false, AllKXxx, QStringLiteral("KXxx"));
        return r;
    default:
        break;
    }
    const bool inTable = code >= 0 && code < int(registry.kxType.size());
    // A code outside the registry table counts as no module.
    const int type = inTable ? registry.kxType[code] : KxCode::None;
    // Get buttons exactly where the type lets the tool read something back.
    const int kind = ModuleTypes::track(type).readsAnything() ? Readable : Other;
    switch (type) {
    case KxCode::KXR:
        set(false, true, false, kind, {});
        break;
    case KxCode::WZLAm:
        set(false, false, true, kind, {});
        break;
    case KxCode::KX60:
        set(true, false, false, kind, {});
        r.showMsPanel = true;
        break;
    default:
        set(true, true, true, kind, {});
        r.typeVisible = false;
        break;
    }
    // An address with no module on record keeps the full view, as before any scan.
    if (type != KxCode::None)
        takes(type);
    // This replaces the empty text passed to set above with the type's name.
    r.typeText = ModuleTypes::displayName(type);
    return r;
}

KxPanelVisibility TrackPanels::showKxPanels(bool kx60Panels, bool kxRPanels, bool wzlaMPanels)
{
    KxPanelVisibility v;
    const bool ab = kx60Panels || kxRPanels;
    // Example: a lone KX60 gets the five shared panels but no MS, PC, AD, LC or bank 1 panel, and
    // Bank 0 becomes selected.
    v.hfi = v.al = v.dcs = v.pwmm = v.ocd = ab;
    v.setMs = kxRPanels;
    v.ms = v.pc = kxRPanels;
    v.ad = v.lc = wzlaMPanels;
    v.bank1 = kxRPanels || wzlaMPanels;
    v.selectBank0 = !kxRPanels && !wzlaMPanels;
    return v;
}

KxMsButton TrackPanels::msButton(int selectionKind)
{
    KxMsButton m;
    m.getButtons = selectionKind == Readable;
    if (selectionKind == AllKXxx) {
        m.caption = QCoreApplication::translate("TrackPanels", "Check MS mode");
        m.visible = true;
    } else {
        m.caption = QCoreApplication::translate("TrackPanels", "Get MS mode");
        // For a single unit the button shows only when its type reads something back; the AllKXxx
        // caption is always visible.
        m.visible = selectionKind == Readable;
    }
    return m;
}

KxPanelVisibility TrackPanels::limitTo(KxPanelVisibility v, const KxSelectionRule& rule)
{
    using namespace TrackProtocol;
    const ModuleTypes::Capabilities& t = rule.takes;
    const auto writes = [&t](std::initializer_list<int> codes) {
        return std::any_of(codes.begin(), codes.end(), [&t](int c) { return t.canWrite(c); });
    };
    v.hfi = v.hfi && writes({HfiLevel});
    v.al = v.al && writes({AlarmOffDelay, AlarmOnDelay});
    v.dcs = v.dcs && writes({DcShift});
    v.pwmm = v.pwmm && writes({PwmMultiplier});
    v.ocd = v.ocd && writes({OcdMode});
    v.pc = v.pc && writes({PowerControl});
    v.lc = v.lc && writes({LoopCurrentA, LoopCurrentB});
    v.ad = v.ad && writes({Address});
    v.setMs = v.setMs && writes({MsMode});
    // The MS panel stays while its mode can be set, or read with the Get MS mode button.
    v.ms = v.ms && (v.setMs || (rule.selectionKind == Readable && t.canRead(MsMode)));
    // When bank 1 goes, Bank 0 is forced as the chosen option, so the selected bank is one that is
    // still shown.
    if (v.bank1 && !writes({SwitchOffDelayBank1, SwitchOnDelayBank1})) {
        v.bank1 = false;
        v.selectBank0 = true;
    }
    return v;
}

KxPanelVisibility TrackPanels::panelsFor(const KxSelectionRule& rule)
{
    KxPanelVisibility v = showKxPanels(rule.kx60Panels, rule.kxRPanels, rule.wzlaMPanels);
    // A single KX60 gets the MS panel back here even though showKxPanels hid it. Because setMs
    // stays off, limitTo then keeps the panel only when the unit is Readable and can read MsMode.
    if (rule.showMsPanel)
        v.ms = true;
    return limitTo(v, rule);
}
