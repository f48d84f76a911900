// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serve/core/PageAnswers.h"
#include "serve/core/PageReply.h"
#include "serve/core/PageRequest.h"
#include "serve/core/PageSite.h"

// The page's only routes, fixed in the program: who may ask, what is asked, and the answer from
// what the watch last built. Nothing here reads a file or changes anything.
namespace PageRoutes {

// The request line and headers may hold this much; more is refused.
constexpr qsizetype kHeaderBytes = 8 * 1024;
// Every answer carries these: a strict content policy, no sniffing, no referrer.
QList<std::pair<QByteArray, QByteArray>> securityHeaders();

PageReply answer(const PageRequest& request, const PageSite& site, const PageAnswers& answers);

// Whether a Host header names this computer by a loopback name, with or without a port.
bool isLoopbackHost(const QByteArray& host);

} // namespace PageRoutes
