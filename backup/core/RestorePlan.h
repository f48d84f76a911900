// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/SystemSnapshot.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

// What a restore writes: which sets, and whether values that already match are written too.
struct RestoreOptions {
    bool permanent = true;
    bool active = false;
    bool onlyDifferences = true;
};

// Works out a restore before anything is sent: which live module takes the settings of each
// module in the file (same family, address, unit and type, or a module the user maps it onto),
// which modules are left out and why, and the list of writes with their exact requests.
class RestorePlan {
public:
    enum class SkipReason {
        MissingOnLayout, // no live module at its place
        TypeDiffers,     // another type of module at its place
        Replaced,        // its place takes the settings of another module of the file
        NoSettings,      // a module without settings the tool can write (WZLA-m, unknown type, YQ)
        NotKnown,        // the scan got no answer from its place: whether a module is there is not known
    };

    // One value to write, and how to check it afterwards.
    struct Write {
        ModuleKey source; // the module in the file
        ValueRef target;  // the live module's value that is written
        int value = 0;
        std::optional<int> now;       // the live value before the restore; empty when missing
        std::vector<quint8> data;     // the Set request's data values
        std::vector<quint8> readBack; // the request that reads the value back
        QString moduleName;           // "KX60 5.0", or "KX60 5.0 (from KX60 3.0)" when mapped

        // Module, set, parameter, the value to write, the value now.
        QStringList cells() const;
    };

    // A value of the file that the target module does not take: it is never sent.
    struct NotWritten {
        ValueRef source; // in the file
        ModuleKey target;
        int value = 0;
        QString moduleName; // as for a write
        QString why;        // "a KX60 has no power control"

        // Module, set, parameter, the value in the file, why it is not written.
        QStringList cells() const;
    };

    struct Skipped {
        ModuleKey module; // in the file
        SkipReason reason = SkipReason::MissingOnLayout;
        QString text; // "KX60 3.0: not found on the layout"
    };

    struct Result {
        std::vector<Write> writes;
        std::vector<Skipped> skipped;
        std::vector<NotWritten> notWritten;  // values the target's type does not take
        std::vector<ValueRef> missingInFile; // values the file lacks, so they cannot be written
        int unchanged = 0;                   // values left out because they already match
        bool writesMsMode = false;           // the restore ends with the master/slave summary
    };

    RestorePlan(SystemSnapshot file, SystemSnapshot live);

    const SystemSnapshot& file() const { return m_file; }
    const SystemSnapshot& live() const { return m_live; }

    // Lets a live module take the settings of a module in the file (the replacement case). Empty
    // when done, otherwise why it is refused; a refusal leaves the mappings as they were.
    QString map(const ModuleKey& fileModule, const ModuleKey& liveModule);
    // The same for a whole module: the second unit of a KX60 goes along to the target's second
    // unit, when both have one. A refusal of either leaves the mappings as they were.
    QString mapModule(const ModuleKey& fileModule, const ModuleKey& liveModule);
    void unmap(const ModuleKey& fileModule);
    const std::map<ModuleKey, ModuleKey>& mappings() const { return m_mappings; }
    // Whether the file module goes to its own place unless mapped: the live module there is of its type.
    bool takesItsOwnPlace(const ModuleKey& fileModule) const;
    // The live modules a file module may be mapped onto: those of its family that take settings of
    // its kind (a KX-R's onto a KX60 too, which then gets only what a KX60 takes).
    std::vector<ModuleKey> candidates(const ModuleKey& fileModule) const;

    RestoreOptions options;

    // The plan for the mappings and options as they are now.
    Result build() const;

private:
    bool holdsSettings(const SystemSnapshot& s, const ModuleKey& key) const;
    bool sameType(const ModuleKey& fileModule, const ModuleKey& liveModule) const;
    bool canTake(const ModuleKey& fileModule, const ModuleKey& liveModule) const;
    std::optional<ModuleKey> mappedFrom(const ModuleKey& liveModule) const;
    void addWrites(const ModuleKey& source, const ModuleKey& target, Result& result) const;
    // The values of a file module's set to consider, in parameter order.
    std::vector<ValueRef> fileValues(const ModuleKey& source, SettingsSet set) const;

    SystemSnapshot m_file;
    SystemSnapshot m_live;
    std::map<ModuleKey, ModuleKey> m_mappings; // file module -> live module
};
