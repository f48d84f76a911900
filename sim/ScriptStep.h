// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <chrono>
#include <optional>

struct Scenario;

// One change the virtual controller makes to itself at a set time after it starts serving: a
// module that drops out, a fault bit that comes and goes, a controller that falls silent.
struct ScriptStep {
    std::chrono::milliseconds at{0};
    QString module;   // "controller", "kx0".."kx31", "gx0".."gx7" or "yq0".."yq15"
    QString property; // "present", "idle", "fault", "hold", "silent", "version", "type", "systemVersion"
    int value = 0;    // 0 or 1 for the flags

    bool operator==(const ScriptStep&) const = default;

    // Whether the module has the property and the value fits it; the error says why not.
    bool check(QString* error) const;
    // Whether the property is a flag (true/false) rather than a number.
    bool isFlag() const;
    // Makes the change in the live state.
    void apply(Scenario& scenario) const;

    // "AT:MODULE:PROPERTY=VALUE", AT in seconds ("5", "2.5"), VALUE true, false or a number.
    static std::optional<ScriptStep> parse(const QString& text, QString* error);
};
