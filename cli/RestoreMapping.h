// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class RestorePlan;

// The --map options of a restore: "kx3=kx5" puts the settings of the module at 3 in the file onto
// the live module at 5, both units of a KX60 alike; "kx3.1=kx5.1" maps one unit, "gx0=gx4" a GX20.
class RestoreMapping {
public:
    // Applies every mapping to the plan; empty when all of them took, else what is wrong with
    // the first one that did not.
    static QString apply(const QStringList& maps, RestorePlan& plan);
    // What is wrong with the form of one FROM=TO; empty when both sides are module names of one
    // family, two whole modules or two units. Whether they fit the file and the layout is apply's.
    static QString formError(const QString& map);
};
