// SPDX-License-Identifier: GPL-3.0-or-later
#include "serve/core/PageSite.h"

#include "status/core/StatusTexts.h"
#include "watch/core/WatchEvent.h"
#include "watch/core/WatchTimeline.h"
#include "watch/picture/WatchColours.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The translation context of the page's own texts, the same one the QT_TRANSLATE_NOOP markers
// below name.
constexpr char kContext[] = "WatchPage";

// The texts the script shows, by the name it knows them by.
struct ScriptText {
    // The key the text is stored under in the JSON block's "texts" object.
    const char* name;
    const char* text;
};
constexpr ScriptText kScriptTexts[] = {
    {"watching", QT_TRANSLATE_NOOP("WatchPage", "Watching %1: a status scan every %2 s, the last at %3.")},
    {"waiting", QT_TRANSLATE_NOOP("WatchPage", "Watching %1: waiting for the first scan.")},
    {"stopped", QT_TRANSLATE_NOOP("WatchPage", "The watch is stopped. What it saw last is shown.")},
    {"silent", QT_TRANSLATE_NOOP("WatchPage", "The controller does not answer (since %1).")},
    {"lost",
     QT_TRANSLATE_NOOP("WatchPage",
                       "No contact with the watch since %1: the page shows what it saw until then.")},
    {"notScanned", QT_TRANSLATE_NOOP("WatchPage", "not scanned yet")},
    {"noEvents", QT_TRANSLATE_NOOP("WatchPage", "No events yet.")},
    {"sinceStart", QT_TRANSLATE_NOOP("WatchPage", "Since the start")},
    {"thisHour", QT_TRANSLATE_NOOP("WatchPage", "This hour")},
    {"timeline", QT_TRANSLATE_NOOP("WatchPage", "The modules' states over the last hour")},
};

// Text r is stored as refusal r in build(), so this order has to follow PageSite::Refusal's.
constexpr const char* kRefusalTexts[PageSite::kRefusals] = {
    QT_TRANSLATE_NOOP("WatchPage",
                      "This page needs its access key: open the whole address KorvelConfig shows, "
                      "key included."),
    QT_TRANSLATE_NOOP("WatchPage",
                      "This page answers only to this computer's own names (localhost, 127.0.0.1)."),
    QT_TRANSLATE_NOOP("WatchPage", "There is no such page."),
    QT_TRANSLATE_NOOP("WatchPage", "This page is read-only: it answers GET and HEAD only."),
    QT_TRANSLATE_NOOP("WatchPage", "This page does not understand what the address asks for."),
    QT_TRANSLATE_NOOP("WatchPage", "The request's headers are too long."),
    QT_TRANSLATE_NOOP("WatchPage", "The picture is being drawn; ask again in a moment."),
};

// Status words as the status views hold them; the page shows them in its language.
const QStringList& statusWords()
{
    // "Fault+Hold" sits beside the status texts so that the combined status gets a translation
    // too.
    static const QStringList words{
        StatusTexts::Unknown,         StatusTexts::Active,         StatusTexts::Idle,
        StatusTexts::Fault,           StatusTexts::Hold,           StatusTexts::NotFound,
        StatusTexts::NotFoundClassic, StatusTexts::Error,          StatusTexts::OK,
        StatusTexts::NotApplicable,   QStringLiteral("Fault+Hold")};
    // Built once, on first use.
    return words;
}

QByteArray resource(const QString& path)
{
    QFile file(path);
    // A resource that cannot be opened gives an empty body rather than an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray escaped(const QString& text)
{
    // Every translated text is HTML-escaped before it enters the page, so a translation holding
    // "<" or "&" cannot add markup.
    return text.toHtmlEscaped().toUtf8();
}

// The colour of each state as the timeline draws it, so the page's table and picture agree.
QByteArray stateColours()
{
    using State = WatchTimeline::State;
    QByteArray css;
    for (const auto& [name, state] :
         {std::pair{"good", State::Good}, std::pair{"idle", State::Idle}, std::pair{"hold", State::Hold},
          std::pair{"fault", State::Fault}, std::pair{"absent", State::Absent},
          std::pair{"noAnswer", State::NoAnswer}})
        css += ".st-" + QByteArray(name) + "{background:" + WatchColours::of(state).name().toLatin1() + "}\n";
    return css;
}

// The texts the script needs, as a JSON block the page carries; a "<" inside would end the block.
QByteArray scriptData(const PageLanguage& languages, int language, const QByteArray& key)
{
    QJsonObject texts;
    for (const ScriptText& t : kScriptTexts)
        texts.insert(QLatin1String(t.name), languages.text(language, kContext, t.text));
    QJsonObject words;
    for (const QString& word : statusWords())
        words.insert(word, languages.text(language, "StatusTexts", word.toUtf8().constData()));
    QJsonObject kinds;
    // Walks the kinds by number from Found to kLastKind, so every value between them has to be a
    // kind.
    for (int k = int(WatchEvent::Kind::Found); k <= int(WatchEvent::kLastKind); ++k) {
        const QString name = WatchEvent::kindName(WatchEvent::Kind(k));
        kinds.insert(name, languages.text(language, "WatchEvent", name.toUtf8().constData()));
    }
    const QJsonObject data{{QStringLiteral("key"), QString::fromLatin1(key)},
                           {QStringLiteral("texts"), texts},
                           {QStringLiteral("words"), words},
                           {QStringLiteral("kinds"), kinds}};
    return QJsonDocument(data).toJson(QJsonDocument::Compact).replace("<", "\\u003c");
}

QByteArray page(const PageLanguage& languages, int language, const QByteArray& key)
{
    const auto t = [&](const char* text) { return escaped(languages.text(language, kContext, text)); };
    // The key goes on every link the page makes, since each request for the script, style or icon
    // must carry it too.
    const QByteArray query = key.isEmpty() ? QByteArray() : "?key=" + key;
    QByteArray html;
    // lang follows the chosen code, for example "nl" for index 1.
    html +=
        "<!DOCTYPE html>\n<html lang=\"" + QByteArray(PageLanguage::kCodes[std::size_t(language)]) + "\">\n";
    html += "<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<meta name=\"referrer\" content=\"no-referrer\">\n";
    html += "<title>" + t(QT_TRANSLATE_NOOP("WatchPage", "System Watch - KorvelConfig")) + "</title>\n";
    html += "<link rel=\"icon\" href=\"icon.svg" + query + "\">\n";
    html += "<link rel=\"stylesheet\" href=\"page.css" + query + "\">\n";
    html += "<script src=\"page.js" + query + "\" defer></script>\n</head>\n<body>\n";
    html += "<header>\n<h1>" + t(QT_TRANSLATE_NOOP("WatchPage", "System Watch")) + "</h1>\n";
    html += "<p id=\"state\" class=\"state\">" + t(QT_TRANSLATE_NOOP("WatchPage", "Asking the watch..."))
        + "</p>\n";
    html += "<p class=\"note\">"
        + t(QT_TRANSLATE_NOOP("WatchPage", "Read only: nothing on this page can change the system."))
        + "</p>\n";
    html += "</header>\n<main>\n";
    html += "<section>\n<h2>" + t(QT_TRANSLATE_NOOP("WatchPage", "Modules")) + "</h2>\n";
    html += "<table id=\"modules\">\n<thead><tr><th>" + t(QT_TRANSLATE_NOOP("WatchPage", "Module"))
        + "</th><th>" + t(QT_TRANSLATE_NOOP("WatchPage", "Type")) + "</th><th>"
        + t(QT_TRANSLATE_NOOP("WatchPage", "Status")) + "</th><th>"
        + t(QT_TRANSLATE_NOOP("WatchPage", "Version")) + "</th><th>"
        + t(QT_TRANSLATE_NOOP("WatchPage", "Since"))
        + "</th></tr></thead>\n<tbody></tbody>\n</table>\n</section>\n";
    html += "<section>\n<h2>" + t(QT_TRANSLATE_NOOP("WatchPage", "Latest events")) + "</h2>\n";
    html += "<table id=\"events\">\n<thead><tr><th>" + t(QT_TRANSLATE_NOOP("WatchPage", "Time")) + "</th><th>"
        + t(QT_TRANSLATE_NOOP("WatchPage", "Module")) + "</th><th>"
        + t(QT_TRANSLATE_NOOP("WatchPage", "Event")) + "</th><th>"
        + t(QT_TRANSLATE_NOOP("WatchPage", "Change"))
        + "</th></tr></thead>\n<tbody></tbody>\n</table>\n</section>\n";
    html += "<section>\n<h2>" + t(QT_TRANSLATE_NOOP("WatchPage", "Line health")) + "</h2>\n";
    html += "<table id=\"health\">\n<thead><tr><th></th><th>" + t(QT_TRANSLATE_NOOP("WatchPage", "Exchanges"))
        + "</th><th>" + t(QT_TRANSLATE_NOOP("WatchPage", "Lost replies")) + "</th><th>"
        + t(QT_TRANSLATE_NOOP("WatchPage", "Bad checksums")) + "</th><th>"
        + t(QT_TRANSLATE_NOOP("WatchPage", "Reply median ms")) + "</th><th>"
        + t(QT_TRANSLATE_NOOP("WatchPage", "Reply worst ms"))
        + "</th></tr></thead>\n<tbody></tbody>\n</table>\n" + "</section>\n";
    html += "<section>\n<h2>" + t(QT_TRANSLATE_NOOP("WatchPage", "The last hour")) + "</h2>\n";
    html += "<img id=\"timeline\" alt=\"" + t(QT_TRANSLATE_NOOP("WatchPage", "Timeline of the last hour"))
        + "\">\n</section>\n</main>\n";
    // The data block comes last, after the tables. The script is deferred, so it runs only after
    // the whole document has been parsed.
    html += "<script type=\"application/json\" id=\"texts\">" + scriptData(languages, language, key)
        + "</script>\n</body>\n</html>\n";
    return html;
}

} // namespace

// Builds every language's page and refusal texts at once, so answering a request only picks among
// bytes already made.
PageSite PageSite::build(const PageLanguage& languages, const QByteArray& key, bool loopback)
{
    PageSite site;
    site.key = key;
    site.loopback = loopback;
    // Pages and refusals are indexed as in PageLanguage::kCodes, which is the index choose()
    // returns.
    for (int language = 0; language < int(PageLanguage::kCodes.size()); ++language) {
        site.pages[std::size_t(language)] = page(languages, language, key);
        for (int r = 0; r < kRefusals; ++r)
            site.refusals[std::size_t(language)][std::size_t(r)] =
                languages.text(language, kContext, kRefusalTexts[r]).toUtf8();
    }
    site.script = resource(QStringLiteral(":/serve/page.js"));
    // The state colours are added to the stylesheet at run time, from the same WatchColours the
    // picture uses.
    site.style = resource(QStringLiteral(":/serve/page.css")) + stateColours();
    site.icon = resource(QStringLiteral(":/serve/icon.svg"));
    return site;
}
