// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <utility>

// One request as the HTTP library handed it over, nothing decoded: the page answers it from this alone.
struct PageRequest {
    QByteArray method;
    QByteArray path;                                // without the query, exactly as sent
    QList<std::pair<QByteArray, QByteArray>> query; // in order, as sent
    QByteArray host; // the Host header; empty when there is none or more than one
    QByteArray acceptLanguage;
    qsizetype headerBytes = 0; // the request line and the headers

    QByteArray queryValue(const QByteArray& name) const
    {
        for (const auto& [key, value] : query) {
            if (key == name)
                return value;
        }
        return {};
    }
};
