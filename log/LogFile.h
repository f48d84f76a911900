// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Writing the log as a whole: all or nothing, so a failed save never leaves half a file behind.
namespace LogFile {

// Writes `text` ("\n" between lines, written as the platform's line ends) to `path`, replacing
// any file there. On failure returns false and says why in `error`.
bool save(const QString& path, const QString& text, QString* error);

} // namespace LogFile
