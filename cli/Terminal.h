// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>

// Whether a stream is a terminal a person is looking at, so prompts and progress go only there.
namespace Terminal {
bool isTerminal(std::FILE* stream);
} // namespace Terminal
