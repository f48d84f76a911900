// SPDX-License-Identifier: GPL-3.0-or-later
#include "serve/core/WatchServing.h"

#include "serve/core/AccessKey.h"
#include "serve/core/PageLanguage.h"
#include "serve/core/PageRoutes.h"
#include "serve/core/PageServer.h"
#include "serve/core/PageSite.h"
#include "serve/core/WatchPage.h"

WatchServing::WatchServing(SystemWatch& watch, QString where, QObject* parent)
    : QObject(parent), m_watch(watch), m_where(std::move(where))
{}

WatchServing::~WatchServing()
{
    stop();
}

// Any serving is stopped first, so a second start replaces the first. The languages are built once
// and kept across starts, while the key, site, page and server are made anew each time.
bool WatchServing::start(const ServeAddress& address, QString* error)
{
    stop();
    if (!m_languages)
        m_languages = std::make_unique<PageLanguage>();
    // A key is made only for an address beyond loopback.
    m_key = address.isLoopback() ? QString() : QString::fromLatin1(AccessKey::make());
    m_site = std::make_shared<const PageSite>(
        PageSite::build(*m_languages, m_key.toLatin1(), address.isLoopback()));
    m_page = std::make_unique<WatchPage>(m_watch, m_where);
    // The server's thread reads only what these two hold, both never changed once handed over.
    m_server = std::make_unique<PageServer>([site = m_site, page = m_page.get()](const PageRequest& request) {
        const std::shared_ptr<const PageAnswers> answers = page->answers();
        PageReply reply = PageRoutes::answer(request, *site, *answers);
        if (reply.timeline >= 0)
            page->timelineAsked(reply.timeline, reply.timelineStale);
        return reply;
    });
    // After a failure nothing is left serving and the key is empty, while m_address keeps the
    // address of the last successful start.
    if (!m_server->start(address, error)) {
        m_server.reset();
        m_page.reset();
        m_site.reset();
        m_key.clear();
        return false;
    }
    m_address = address;
    emit servingChanged(true);
    return true;
}

void WatchServing::stop()
{
    if (!m_server)
        return;
    // The server's thread ends before what it reads goes.
    m_server.reset();
    // The page goes only after the server, because the handler holds a raw pointer to it.
    m_page.reset();
    m_site.reset();
    m_key.clear();
    emit servingChanged(false);
}

bool WatchServing::isServing() const
{
    return m_server != nullptr;
}

quint16 WatchServing::port() const
{
    return m_server ? m_server->port() : 0;
}

QStringList WatchServing::urls() const
{
    // When not serving the list is empty, and the dialog's Copy button goes by that.
    return m_server ? m_address.urls(m_key, m_server->port()) : QStringList();
}
