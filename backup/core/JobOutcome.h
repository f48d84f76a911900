// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a long job (backup, compare, restore) ended.
enum class JobOutcome {
    Done,       // every exchange was answered; values may still be missing
    Cancelled,  // the user stopped it between two exchanges
    LineFault,  // the controller stopped answering or the port was lost
    PortClosed, // no port was open: nothing was sent
};
