// SPDX-License-Identifier: GPL-3.0-or-later
#include "track/core/TrackErase.h"

#include "common/MessageBoxes.h"
#include "link/Dispatcher.h"
#include "track/core/TrackParameters.h"

const QString TrackErase::kConfirmation = QString::fromUtf8(
    QT_TRANSLATE_NOOP("Msg", "Warning! This will permanently erase all settings of all selected KX-units"));

bool TrackErase::run(Dispatcher& dispatcher, MessageBoxes& boxes)
{
    if (boxes.show(kConfirmation, BoxIcon::Warning, BoxButtons::OkCancel) != BoxAnswer::Ok) {
        boxes.show(Msg::Cancelled, BoxIcon::None);
        return false;
    }
    // The erase request is a Get of code 0 on the permanent set, whatever "Permanent" says.
    dispatcher.sendToSelected(Family::Track, 2, TrackParameters::kOperation, TrackParameters::kEraseParameter,
                              0);
    return true;
}
