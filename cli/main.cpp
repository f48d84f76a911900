// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Launch.h"

int main(int argc, char* argv[])
{
    // The exit code comes from runKorvelctl unchanged.
    return runKorvelctl(argc, argv);
}
