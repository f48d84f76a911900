// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serve/core/ServeAddress.h"

#include <QObject>
#include <QStringList>
#include <memory>

class PageLanguage;
class PageServer;
class SystemWatch;
class WatchPage;
struct PageSite;

// Serving the system watch to browsers: what the window's "Show in Browser..." and
// `korvelctl watch --serve` both start. The page is read-only; it listens where it is told, on
// loopback unless told otherwise, and beyond loopback every request must bring the key made here.
class WatchServing : public QObject {
    Q_OBJECT
public:
    // where: the port the watch watches, as the page names it ("Port 5", "/dev/ttyUSB0").
    WatchServing(SystemWatch& watch, QString where, QObject* parent = nullptr);
    ~WatchServing() override;

    // False with the reason when the address cannot be had; serving already stops first.
    bool start(const ServeAddress& address, QString* error);
    void stop();
    bool isServing() const;

    const ServeAddress& address() const { return m_address; }
    quint16 port() const;
    // Empty while serving on loopback, where none is asked.
    QString key() const { return m_key; }
    // The addresses to open, the key with them where one is needed.
    QStringList urls() const;

signals:
    void servingChanged(bool serving);

private:
    SystemWatch& m_watch;
    QString m_where;
    ServeAddress m_address;
    QString m_key;
    std::unique_ptr<PageLanguage> m_languages;
    std::unique_ptr<WatchPage> m_page;
    std::shared_ptr<const PageSite> m_site;
    std::unique_ptr<PageServer> m_server;
};
