// SPDX-License-Identifier: GPL-3.0-or-later
#include "serve/core/PageRoutes.h"

#include "serve/core/AccessKey.h"

#include <QHostAddress>
#include <algorithm>
#include <initializer_list>

namespace {

constexpr char kJson[] = "application/json; charset=utf-8";

enum class Answer { Page, Script, Style, Icon, Status, Events, Health, Timeline };

struct Route {
    const char* path;
    Answer answer;
    const char* type;
    // These are the query names the route takes besides "key"; argumentsFit refuses any other.
    std::initializer_list<const char*> arguments; // beside the key
};

const std::initializer_list<Route> kRoutes{
    {"/", Answer::Page, "text/html; charset=utf-8", {}},
    {"/page.js", Answer::Script, "text/javascript; charset=utf-8", {}},
    {"/page.css", Answer::Style, "text/css; charset=utf-8", {}},
    {"/icon.svg", Answer::Icon, "image/svg+xml", {}},
    {"/status.json", Answer::Status, kJson, {}},
    {"/events.json", Answer::Events, kJson, {"since"}},
    {"/health.json", Answer::Health, kJson, {}},
    // "scan" lets the page ask anew after each scan; it changes nothing of the answer.
    {"/timeline.svg", Answer::Timeline, "image/svg+xml", {"minutes", "scan"}},
};

// Builds a plain-text refusal from the site's prebuilt text. language must index kCodes, which
// every value from choose() does.
PageReply refusal(int status, const PageSite& site, int language, PageSite::Refusal why)
{
    PageReply r;
    r.status = status;
    r.contentType = "text/plain; charset=utf-8";
    r.body = site.refusals[std::size_t(language)][why] + '\n';
    return r;
}

// A whole number written as digits alone, as a sequence number or a span is.
std::optional<quint64> number(const QByteArray& text)
{
    // At most 19 digits keeps the value below quint64's limit, whose largest value has 20 digits,
    // so toULongLong cannot overflow. Signs, spaces and empty text are refused.
    if (text.isEmpty() || text.size() > 19
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return text.toULongLong();
}

// Every argument known to the route and none twice; anything else is a request we do not understand.
bool argumentsFit(const PageRequest& request, const Route& route)
{
    // A repeated name, "key" included, refuses the whole query, so two values can never disagree
    // about which one counts.
    QList<QByteArray> seen;
    for (const auto& [name, value] : request.query) {
        const bool known = name == "key"
            || std::any_of(route.arguments.begin(), route.arguments.end(),
                           [&n = name](const char* a) { return n == a; });
        if (!known || seen.contains(name))
            return false;
        seen << name;
    }
    return true;
}

QByteArray eventsSince(const PageAnswers& answers, quint64 since)
{
    const auto& events = answers.events;
    // first and last tell the page which numbers the window still holds; both are 0 when it holds
    // no events.
    const quint64 first = events.empty() ? 0 : events.front().seq;
    const quint64 last = events.empty() ? 0 : events.back().seq;
    QByteArray out =
        "{\"first\":" + QByteArray::number(first) + ",\"last\":" + QByteArray::number(last) + ",\"events\":[";
    // upper_bound over events ordered by seq finds the first one numbered above since. With events
    // 5 to 9 and since=7 it starts at 8, and any since below the first gives them all.
    auto from = std::upper_bound(events.begin(), events.end(), since,
                                 [](quint64 s, const PageAnswers::Event& e) { return s < e.seq; });
    for (auto it = from; it != events.end(); ++it) {
        if (it != from)
            out += ',';
        out += it->json;
    }
    return out + "]}";
}

} // namespace

namespace PageRoutes {

QList<std::pair<QByteArray, QByteArray>> securityHeaders()
{
    // Lets the page load scripts, styles, images and fetches only from this server, and forbids
    // framing, forms and a base URL.
    return {{"Content-Security-Policy",
             "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; "
             "base-uri 'none'; form-action 'none'; frame-ancestors 'none'"},
            {"X-Content-Type-Options", "nosniff"},
            {"Referrer-Policy", "no-referrer"},
            {"X-Frame-Options", "DENY"},
            {"Cache-Control", "no-store"}};
}

bool isLoopbackHost(const QByteArray& host)
{
    QByteArray name = host.toLower();
    std::optional<QByteArray> port;
    // A bracketed IPv6 literal such as "[::1]:8080". Only a colon may follow the closing bracket,
    // and the port comes after it.
    if (name.startsWith('[')) {
        const qsizetype close = name.indexOf(']');
        if (close < 0)
            return false;
        const QByteArray rest = name.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(':'))
            return false;
        if (!rest.isEmpty())
            port = rest.mid(1);
        name = name.mid(1, close - 1);
    } else if (const qsizetype colon = name.indexOf(':'); colon >= 0) {
        port = name.mid(colon + 1);
        name = name.left(colon);
    }
    // A port must be digits alone; "localhost:" with an empty port is refused as well, since
    // number() rejects empty text.
    if (port && !number(*port))
        return false;
    if (name == "localhost")
        return true;
    QHostAddress address;
    return !name.isEmpty() && address.setAddress(QString::fromLatin1(name)) && address.isLoopback();
}

PageReply answer(const PageRequest& request, const PageSite& site, const PageAnswers& answers)
{
    // The language is chosen before any check, so that refusals too come in the browser's
    // language.
    const int language = PageLanguage::choose(request.acceptLanguage);
    // The lambda gives each refusal its own early return, while the security headers below still
    // reach every reply.
    PageReply reply = [&] {
        // The checks run as size, host, key, method, path, query, and the first that fails
        // decides. An unkeyed request for an unknown path gets 403, not 404, and so learns nothing
        // of the routes.
        if (request.headerBytes > kHeaderBytes)
            return refusal(431, site, language, PageSite::HeadersTooLong);
        // A name that only resolves to this computer today is how a foreign page would reach it.
        if (site.loopback && !isLoopbackHost(request.host))
            return refusal(403, site, language, PageSite::ForeignHost);
        // An empty site key means no key is asked. A missing key argument gives an empty view,
        // which matches() refuses.
        if (!site.key.isEmpty() && !AccessKey::matches(request.queryValue("key"), site.key))
            return refusal(403, site, language, PageSite::NeedsKey);
        // HEAD gets the same reply as GET here.
        if (request.method != "GET" && request.method != "HEAD") {
            PageReply r = refusal(405, site, language, PageSite::ReadOnly);
            r.headers.append(std::pair<QByteArray, QByteArray>("Allow", "GET, HEAD"));
            return r;
        }
        const auto route = std::find_if(kRoutes.begin(), kRoutes.end(),
                                        [&](const Route& r) { return request.path == r.path; });
        if (route == kRoutes.end())
            return refusal(404, site, language, PageSite::NotFound);
        if (!argumentsFit(request, *route))
            return refusal(400, site, language, PageSite::BadQuery);
        PageReply r;
        r.contentType = route->type;
        switch (route->answer) {
        case Answer::Page:
            // Each language's page was built beforehand. Vary tells caches that the body depends
            // on Accept-Language.
            r.body = site.pages[std::size_t(language)];
            r.headers.append(std::pair<QByteArray, QByteArray>("Content-Language",
                                                               PageLanguage::kCodes[std::size_t(language)]));
            r.headers.append(std::pair<QByteArray, QByteArray>("Vary", "Accept-Language"));
            break;
        case Answer::Script:
            r.body = site.script;
            break;
        case Answer::Style:
            r.body = site.style;
            break;
        case Answer::Icon:
            r.body = site.icon;
            break;
        case Answer::Status:
            r.body = answers.status;
            break;
        case Answer::Health:
            r.body = answers.health;
            break;
        case Answer::Events: {
            const QByteArray since = request.queryValue("since");
            // No since means from the start, that is 0.
            const std::optional<quint64> n = since.isEmpty() ? std::optional<quint64>(0) : number(since);
            if (!n)
                return refusal(400, site, language, PageSite::BadQuery);
            r.body = eventsSince(answers, *n);
            break;
        }
        case Answer::Timeline: {
            const QByteArray minutes = request.queryValue("minutes");
            const std::optional<quint64> m = minutes.isEmpty()
                ? std::optional<quint64>(quint64(PageAnswers::kTimelineMinutes[0]))
                : number(minutes);
            // The 100000 cap keeps the int cast from wrapping a huge number onto a listed span.
            // With no minutes the page's own first span, 60, is used.
            const int index = m && *m <= 100000 ? PageAnswers::timelineIndex(int(*m)) : -1;
            if (index < 0)
                return refusal(400, site, language, PageSite::BadQuery);
            const PageAnswers::Timeline& timeline = answers.timelines[std::size_t(index)];
            // A span not yet drawn is answered 503 with Retry-After rather than with an empty
            // picture.
            if (timeline.svg.isEmpty()) {
                r = refusal(503, site, language, PageSite::NotDrawnYet);
                r.headers.append(std::pair<QByteArray, QByteArray>("Retry-After", "1"));
            } else {
                r.body = timeline.svg;
            }
            // Set on both branches. Stale means never drawn, or drawn before the newest scan, for
            // example drawn at scan 4 while answers.scans is 5.
            r.timeline = index;
            r.timelineStale = timeline.svg.isEmpty() || timeline.scans < answers.scans;
            break;
        }
        }
        return r;
    }();
    // Security headers come first, then the reply's own, such as Allow, Retry-After, Vary or
    // Content-Language.
    reply.headers = securityHeaders() + reply.headers;
    return reply;
}

} // namespace PageRoutes
