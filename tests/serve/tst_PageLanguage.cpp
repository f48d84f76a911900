// SPDX-License-Identifier: GPL-3.0-or-later
#include "serve/core/PageLanguage.h"

#include <QTest>

// The page's language from the browser's Accept-Language, and its texts from the catalogues.
class tst_PageLanguage : public QObject {
    Q_OBJECT
private slots:
    void choose_data();
    void choose();
    void textsComeFromTheCatalogues();
};

// kCodes maps the index returned by choose to a language code. English is the fallback whenever no
// known language is accepted.
void tst_PageLanguage::choose_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QString>("language");

    QTest::newRow("none") << QByteArray() << "en";
    QTest::newRow("Dutch") << QByteArray("nl") << "nl";
    QTest::newRow("Belgian Dutch") << QByteArray("nl-BE") << "nl";
    QTest::newRow("Austrian German, underscore") << QByteArray("de_AT") << "de";
    QTest::newRow("upper case") << QByteArray("DE-de") << "de";
    // Between equal weights, the one listed first wins.
    QTest::newRow("first of equals wins") << QByteArray("de, nl") << "de";
    QTest::newRow("weights decide") << QByteArray("de;q=0.5, nl;q=0.8") << "nl";
    // A preferred English beats Dutch at a lower weight, even though Dutch is known.
    QTest::newRow("English preferred") << QByteArray("en-GB,en;q=0.9,nl;q=0.8") << "en";
    QTest::newRow("unknown first, then German") << QByteArray("fr-FR,fr;q=0.9,de;q=0.7") << "de";
    QTest::newRow("only unknown") << QByteArray("fr, it") << "en";
    QTest::newRow("refused by weight zero") << QByteArray("nl;q=0") << "en";
    // A weight above 1 or one that is not a number drops that entry, so the valid German entry
    // wins.
    QTest::newRow("weight out of range") << QByteArray("nl;q=2, de;q=0.1") << "de";
    QTest::newRow("weight not a number") << QByteArray("nl;q=abc, de;q=0.1") << "de";
    // A bare wildcard gives the fallback.
    QTest::newRow("any") << QByteArray("*") << "en";
    // Spaces around tags, separators and weights are tolerated.
    QTest::newRow("spaces") << QByteArray("  fr ;q=0.9 ,  nl ; q=0.8") << "nl";
    QByteArray many;
    // Fills every preference slot with an unknown language, which leaves nl beyond the limit,
    // unread, so the answer is en.
    for (int i = 0; i < PageLanguage::kMaxPreferences; ++i)
        many += "fr,";
    QTest::newRow("past the preferences read") << QByteArray(many + "nl") << "en";
}

void tst_PageLanguage::choose()
{
    QFETCH(QByteArray, header);
    QFETCH(QString, language);
    // choose returns an index into kCodes.
    QCOMPARE(QLatin1String(PageLanguage::kCodes[std::size_t(PageLanguage::choose(header))]), language);
}

void tst_PageLanguage::textsComeFromTheCatalogues()
{
    const PageLanguage languages;
    // Index 0 gives the text as written, 1 comes from the Dutch catalogue and 2 from the German
    // one.
    QCOMPARE(languages.text(0, "WatchEvent", "disappeared"), QStringLiteral("disappeared"));
    // The program's own language plays no part: each language from its own catalogue.
    QCOMPARE(languages.text(1, "StatusTexts", "Active"), QStringLiteral("Actief"));
    QCOMPARE(languages.text(2, "StatusTexts", "Active"), QStringLiteral("Aktiv"));
    QCOMPARE(languages.text(1, "WatchPage", "System Watch"), QStringLiteral("Systeembewaking"));
    // A text no catalogue has stays as written.
    QCOMPARE(languages.text(2, "WatchPage", "no such text"), QStringLiteral("no such text"));
}

QTEST_GUILESS_MAIN(tst_PageLanguage)
#include "tst_PageLanguage.moc"
