// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Terminal.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {
constexpr int kLineLength = 256;
} // namespace

bool Terminal::isTerminal(std::FILE* stream)
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stream)) != 0;
#else
    return isatty(fileno(stream)) != 0;
#endif
}

std::optional<QString> Terminal::readLine(std::FILE* in)
{
    char line[kLineLength] = {};
    if (!std::fgets(line, sizeof line, in)) {
        // An interrupted read leaves the error flag set; the next prompt must not inherit it.
        std::clearerr(in);
        return std::nullopt;
    }
    return QString::fromLocal8Bit(line);
}
