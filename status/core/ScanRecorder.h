// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "status/core/ScanListener.h"

// The status scan's listener where no selectors and tabs exist (korvelctl, the system watch): it
// keeps the controller's name.
class ScanRecorder final : public ScanListener {
public:
    void fillTrackSelector(const SelectorFill&) override {}
    void updateTrackSelection() override {}
    void fillPeripheralSelector(const SelectorFill&) override {}
    void updatePeripheralSelection() override {}
    void showControllerPanels(bool, bool, bool) override {}
    void showControllerType(const QString& caption) override { m_controller = caption; }

    // "ZB-E", "WZLA", ... or "Unknown"; empty before a scan got that far.
    const QString& controller() const { return m_controller; }
    void clear() { m_controller.clear(); }

private:
    QString m_controller;
};
