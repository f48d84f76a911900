// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the program: options, the main window, the event loop. Returns the exit code.
int runKorvelConfig(int argc, char* argv[]);
