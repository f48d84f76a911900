// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a backup, comparison or restore ended; the window and korvelctl tell the same outcome in
// their own way (a box, an exit status).
enum class ServiceOutcome {
    Complete,    // backup: saved, every place and value accounted for; compare: no difference;
                 // restore: every write confirmed, or nothing to write
    Differences, // compare: the two sides differ; a restore that only shows its plan: it would write
    Incomplete,  // backup: saved, but values or places are not accounted for; restore: a write not
                 // confirmed, a value not taken, or a module not restored; a comparison or a
                 // restore plan that a place not known leaves open, whatever it found besides
    Declined,    // the user said no before anything was sent
    Refused,     // a file that cannot be read or written, is not a backup, or may not be replaced
    Stopped,     // the line failed, or no port was open
    Cancelled,   // the user stopped it between two exchanges
};
