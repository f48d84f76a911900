// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <optional>

// Where the watch's page listens: an address of this machine and a port. Loopback unless told
// otherwise; an address beyond it asks every request for the access key.
struct ServeAddress {
    QHostAddress host{QHostAddress::LocalHost};
    quint16 port = 0; // 0: any free port, as the system picks it

    // "8080", "127.0.0.1:8080", "0.0.0.0:8080", "[::1]:8080", "localhost:8080"; the error says why not.
    static std::optional<ServeAddress> parse(const QString& text, QString* error);
    // This computer only, or every address of the machine (the local network).
    static ServeAddress loopback(quint16 port);
    static ServeAddress everyInterface(quint16 port);

    bool isLoopback() const { return host.isLoopback(); }
    bool isEveryInterface() const;
    // "127.0.0.1:8080", "[::1]:8080"
    QString text() const;
    // The addresses to open the page at, with the key where one is needed: the host itself, or for
    // every interface each address the machine has beyond loopback.
    QStringList urls(const QString& key, quint16 boundPort) const;
};
