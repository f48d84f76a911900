// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs korvelctl: reads the command line, carries out the command. Returns the exit status.
int runKorvelctl(int argc, char* argv[]);
