// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdio>
#include <optional>

// Whether a stream is a terminal a person is looking at, so prompts and progress go only there,
// and the reading of an answer typed there.
namespace Terminal {
bool isTerminal(std::FILE* stream);
// One line typed at a prompt, up to 255 bytes; empty at the end of the input or when a signal
// (Ctrl+C) interrupts the wait.
std::optional<QString> readLine(std::FILE* in);
} // namespace Terminal
