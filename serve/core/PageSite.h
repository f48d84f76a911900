// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serve/core/PageLanguage.h"

#include <QByteArray>
#include <array>

// What stays the same while the page is served, built once when serving starts: the page in each
// language, its script, style and icon, the refusals' texts, and who may ask.
struct PageSite {
    enum Refusal {
        NeedsKey,
        ForeignHost,
        NotFound,
        ReadOnly,
        BadQuery,
        HeadersTooLong,
        NotDrawnYet,
        kRefusals
    };

    std::array<QByteArray, PageLanguage::kCodes.size()> pages; // "/" in each language
    std::array<std::array<QByteArray, kRefusals>, PageLanguage::kCodes.size()> refusals;
    QByteArray script;
    QByteArray style;
    QByteArray icon;
    QByteArray key;       // empty: none is asked
    bool loopback = true; // answer only requests that name this computer in their Host

    static PageSite build(const PageLanguage& languages, const QByteArray& key, bool loopback);
};
