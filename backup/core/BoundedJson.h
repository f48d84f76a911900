// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <optional>

// Reads untrusted JSON in one pass that refuses, before it builds anything deeper, what no backup
// file holds: nesting past a few levels and a key given twice in one object (QJsonDocument would
// keep the last of two equal keys without a word, so a second "track": [] would empty a module
// list unseen). Strict JSON: a raw control character inside a text is a syntax error.
namespace BoundedJson {

// A backup file needs seven levels (modules.gx20[i].active.devices[j]); three more leave room.
constexpr int kMaxDepth = 10;

// The document, or nothing with `error` naming the place as the backup reader names places:
// `modules.track[2].active: "hfiLevel" appears twice`, `modules.track[0].active.x[0]: nested
// deeper than 10 levels`, or for a syntax error `line 3, column 13: missing name separator (not
// valid JSON)`.
std::optional<QJsonValue> parse(const QByteArray& json, QString* error);

} // namespace BoundedJson
