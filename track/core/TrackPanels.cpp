// SPDX-License-Identifier: GPL-3.0-or-later
#include "track/core/TrackPanels.h"

#include "common/ModuleRegistry.h"
#include "common/Selector.h"

KxSelectionRule TrackPanels::selectionRule(int code, const ModuleRegistry& registry)
{
    KxSelectionRule r;
    const auto set = [&r](bool a, bool b, bool c, int kind, const char* type) {
        r.kx60Panels = a;
        r.kxRPanels = b;
        r.wzlaMPanels = c;
        r.selectionKind = kind;
        r.typeText = QString::fromLatin1(type);
        r.typeVisible = true;
    };
    switch (code) {
    case KxItem::AllKX60:
        set(true, false, false, Other, "KX60");
        return r;
    case KxItem::AllWZLA:
        set(false, false, true, Other, "WZLA-m");
        return r;
    case KxItem::AllKXR:
        set(false, true, false, Other, "KX-R");
        return r;
    case KxItem::AllKXxx:
        set(true, false, false, AllKXxx, "KXxx");
        return r;
    default:
        break;
    }
    const bool inTable = code >= 0 && code < int(registry.kxType.size());
    switch (inTable ? registry.kxType[code] : KxCode::None) {
    case KxCode::KXR:
        set(false, true, false, Readable, "KX-R");
        break;
    case KxCode::WZLAm:
        set(false, false, true, Other, "WZLA-m");
        break;
    case KxCode::KX60:
        set(true, false, false, Readable, "KX60");
        r.showMsPanel = true;
        break;
    default:
        set(true, true, true, Other, "Unknown");
        r.typeVisible = false;
        break;
    }
    return r;
}

KxPanelVisibility TrackPanels::showKxPanels(bool kx60Panels, bool kxRPanels, bool wzlaMPanels)
{
    KxPanelVisibility v;
    const bool ab = kx60Panels || kxRPanels;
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
        m.caption = QStringLiteral("Check MS mode");
        m.visible = true;
    } else {
        m.caption = QStringLiteral("Get MS mode");
        m.visible = selectionKind == Readable;
    }
    return m;
}

KxPanelVisibility TrackPanels::panelsFor(const KxSelectionRule& rule)
{
    KxPanelVisibility v = showKxPanels(rule.kx60Panels, rule.kxRPanels, rule.wzlaMPanels);
    if (rule.showMsPanel)
        v.ms = true;
    return v;
}
