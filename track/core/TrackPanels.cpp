// SPDX-License-Identifier: GPL-3.0-or-later
#include "track/core/TrackPanels.h"

#include "common/ModuleRegistry.h"
#include "common/Selector.h"

#include <QCoreApplication>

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
    switch (code) {
    case KxItem::AllKX60:
        set(true, false, false, Other, ModuleTypes::displayName(KxCode::KX60));
        return r;
    case KxItem::AllWZLA:
        set(false, false, true, Other, ModuleTypes::displayName(KxCode::WZLAm));
        return r;
    case KxItem::AllKXR:
        set(false, true, false, Other, ModuleTypes::displayName(KxCode::KXR));
        return r;
    case KxItem::AllKXxx:
        set(true, false, false, AllKXxx, QStringLiteral("KXxx"));
        return r;
    default:
        break;
    }
    const bool inTable = code >= 0 && code < int(registry.kxType.size());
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
    r.typeText = ModuleTypes::displayName(type);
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
        m.caption = QCoreApplication::translate("TrackPanels", "Check MS mode");
        m.visible = true;
    } else {
        m.caption = QCoreApplication::translate("TrackPanels", "Get MS mode");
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
