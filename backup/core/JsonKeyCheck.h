// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Finds a key given twice in one JSON object. QJsonDocument keeps the last of two equal keys
// without a word, so a second "track": [] would empty a backup's module list unseen.
namespace JsonKeyCheck {

// The first repeated key in reading order, with its place named as the backup reader names
// places: `modules.track[2].active: "hfiLevel" appears twice`, or `"format" appears twice` at
// the top. Empty when no key repeats before the end or before the first syntax error, which
// the reader then reports itself.
QString firstRepeatedKey(const QByteArray& json);

} // namespace JsonKeyCheck
