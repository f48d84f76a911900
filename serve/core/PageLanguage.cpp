// SPDX-License-Identifier: GPL-3.0-or-later
#include "serve/core/PageLanguage.h"

#include <QByteArray>
#include <QList>

namespace {

// "nl-BE", "de_AT" and "NL" name their language by the first letters.
QByteArray languageOf(QByteArrayView tag)
{
    // Trimming, lowering and turning '_' into '-' before the cut lets "de_AT", " DE-at" and "de"
    // all come out as "de".
    QByteArray out = tag.trimmed().toByteArray().toLower().replace('_', '-');
    const qsizetype cut = out.indexOf('-');
    return cut < 0 ? out : out.left(cut);
}

// A weight's text ("0.8", "1", "1.000"); none for anything else, which then counts as zero.
double weightOf(QByteArrayView parameter)
{
    // A parameter that is not a q= weight, such as "level=1", leaves the entry at full weight 1.0.
    // A q= that does not parse, or lies outside 0 to 1, gives 0.0, which can never beat the
    // starting bestWeight.
    const QByteArray p = parameter.trimmed().toByteArray();
    if (!p.startsWith("q="))
        return 1.0;
    bool ok = false;
    const double q = p.mid(2).toDouble(&ok);
    return ok && q >= 0.0 && q <= 1.0 ? q : 0.0;
}

} // namespace

int PageLanguage::choose(QByteArrayView acceptLanguage)
{
    // Starting at English with weight zero means an entry wins only with a positive weight, so
    // "nl;q=0" still gives English.
    int best = 0;
    double bestWeight = 0.0;
    int seen = 0;
    for (const QByteArray& entry : acceptLanguage.toByteArray().split(',')) {
        // Every comma-separated entry counts, matched or not, so a header of many unknown
        // languages is still cut off after kMaxPreferences.
        if (++seen > kMaxPreferences)
            break;
        const QList<QByteArray> parts = entry.split(';');
        const QByteArray language = languageOf(parts.value(0));
        const double weight = parts.size() > 1 ? weightOf(parts.at(1)) : 1.0;
        for (int i = 0; i < int(kCodes.size()); ++i) {
            // Strict greater-than keeps the earlier of two equal weights. For
            // "nl-BE,nl;q=0.9,en;q=0.5", nl-BE gives "nl" at 1.0, and neither 0.9 nor 0.5 exceeds
            // it, so the result is 1.
            if (language == kCodes[std::size_t(i)] && weight > bestWeight) {
                best = i;
                bestWeight = weight;
            }
        }
    }
    return best;
}

PageLanguage::PageLanguage()
{
    // Index 0, English, gets no translator; text() then returns the source, which is already
    // English.
    for (std::size_t i = 1; i < kCodes.size(); ++i) {
        auto translator = std::make_unique<QTranslator>();
        // A catalogue that fails to load leaves its slot null, and text() falls back to the
        // English source for that language.
        if (translator->load(QStringLiteral(":/i18n/korvelconfig_%1.qm").arg(QLatin1String(kCodes[i]))))
            m_translators[i] = std::move(translator);
    }
}

PageLanguage::~PageLanguage() = default;

QString PageLanguage::text(int language, const char* context, const char* source) const
{
    // A negative language turns into a huge size_t here and fails the bounds check, so it also
    // gets the source text.
    const auto i = std::size_t(language);
    if (i < m_translators.size() && m_translators[i]) {
        const QString translated = m_translators[i]->translate(context, source);
        if (!translated.isEmpty())
            return translated;
    }
    return QString::fromUtf8(source);
}
