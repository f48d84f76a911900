// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Selector.h"
#include "common/widgets/ValueColour.h"
#include "track/core/TrackGroups.h"
#include "track/widgets/TrackTab.h"

#include "SessionRig.h"
#include "tests/track/FakeTrackBus.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// A track tab on a scripted line: KX-R modules at 0 and 5, a KX60 at 3 with both units (3, 19),
// a WZLA-m at 7 and a module of unrecognised type at 9, listed as a status scan lists them.
struct TrackTabRig : SessionRig {
    TrackTab tab{session};
    FakeTrackBus bus;

    TrackTabRig() : SessionRig(QStringLiteral("p"))
    {
        // Track commands go through the tab's selector. TrackGroups expands the group entries from
        // the registry filled below.
        dispatcher.setRoute(Family::Track, &tab.kxSelector(), TrackGroups::route(registry));
        // Replies the link did not ask for reach the tab through this connection. This is how
        // receive() in the report tests gets values onto the controls.
        QObject::connect(&link, &Link::unsolicitedReply, &tab, &TrackTab::showParameterReport);
        bus.attach(port);

        // Every slot starts as None, so only the six listed units count as present modules.
        registry.kxType.fill(KxCode::None);
        registry.kxType[0] = KxCode::KXR;
        registry.kxType[5] = KxCode::KXR;
        registry.kxType[3] = KxCode::KX60;
        registry.kxType[19] = KxCode::KX60;
        registry.kxType[7] = KxCode::WZLAm;
        registry.kxType[9] = KxCode::Unrecognised;
        // The bare subscript is kept for its side effect of giving each of the six units an entry
        // on the fake bus.
        for (int unit : {0, 3, 5, 7, 9, 19})
            bus.units[unit];
        // Each single entry carries its unit number as data, so " 3.1" stands for unit 19, the
        // KX60's second unit. The group entries carry KxItem values instead.
        tab.setKxItems(SelectorFill{{{QStringLiteral("All_KXxx"), KxItem::AllKXxx},
                                     {QStringLiteral("All_KX60"), KxItem::AllKX60},
                                     {QStringLiteral("All_KX-R"), KxItem::AllKXR},
                                     {QStringLiteral("All_WZLA"), KxItem::AllWZLA},
                                     {QStringLiteral(" 0"), 0},
                                     {QStringLiteral(" 3.0"), 3},
                                     {QStringLiteral(" 3.1"), 19},
                                     {QStringLiteral(" 5"), 5},
                                     {QStringLiteral(" 7"), 7},
                                     {QStringLiteral(" 9"), 9}},
                                    4});
        tab.resize(479, 445);
    }

    // A missing name stops the whole run and reports the name, rather than handing back a null
    // pointer.
    template <class W = QWidget> W* find(const QString& name) const
    {
        W* w = tab.findChild<W*>(name);
        if (!w)
            qFatal("no control named %s", qPrintable(name));
        return w;
    }
    QLineEdit* field(const QString& name) const { return find<QLineEdit>(name); }
    QRadioButton* option(const QString& name) const { return find<QRadioButton>(name); }

    // Picks an entry as the user does, so the selection is applied.
    void select(int code)
    {
        auto* combo = find<QComboBox>(QStringLiteral("cboKX"));
        const int index = combo->findData(code);
        QVERIFY2(index >= 0, "no such entry");
        combo->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, because Qt raises that signal only for a
        // user's choice. The signal is therefore emitted by hand so the tab applies the selection.
        emit combo->activated(index);
    }
    void click(const QString& button)
    {
        QPushButton* b = find<QPushButton>(button);
        // A button on a hidden panel fails this check. Tests that must press such a button call
        // find() and click() directly.
        QVERIFY2(b->isVisibleTo(&tab), qPrintable(button + QStringLiteral(" is not reachable")));
        b->click();
    }
    bool marked(const QString& name) const { return ValueColour::isMarked(*find(name)); }
};
