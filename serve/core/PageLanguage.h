// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QTranslator>
#include <array>
#include <memory>

// The language of the watch's page: the browser's first choice among those the programs speak,
// and the catalogues to translate into each, whatever language the program itself runs in.
class PageLanguage {
public:
    // "en", "nl", "de": the index a page is built for.
    static constexpr std::array<const char*, 3> kCodes{"en", "nl", "de"};
    // A header longer than this is read no further.
    static constexpr int kMaxPreferences = 32;

    // The index in kCodes of the language an Accept-Language header prefers ("nl-BE,nl;q=0.9,en;q=0.5"):
    // the highest weight wins, the earlier one between equals; English when none is spoken here.
    static int choose(QByteArrayView acceptLanguage);

    // Loads the Dutch and German catalogues the programs carry.
    PageLanguage();
    ~PageLanguage();
    // The text of `context` in the language, the English source when the catalogue lacks it.
    QString text(int language, const char* context, const char* source) const;

private:
    std::array<std::unique_ptr<QTranslator>, kCodes.size()> m_translators;
};
