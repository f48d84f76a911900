// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class Dispatcher;
class MessageBoxes;

// "Erase All": wipes the stored settings of the selected track modules once the user agrees.
class TrackErase {
public:
    static const QString kConfirmation;

    // Asks first; sends the erase request to the selection only on OK. True when it was sent.
    static bool run(Dispatcher& dispatcher, MessageBoxes& boxes);
};
