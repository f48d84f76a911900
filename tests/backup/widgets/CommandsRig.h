// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/BackupFile.h"
#include "backup/widgets/BackupCommands.h"

#include "../JobRig.h"
#include "FakeFileDialogs.h"
#include "RecordingProgress.h"

#include <QTemporaryDir>
#include <QWidget>

// The File menu's commands on the session of a JobRig, with file dialogs that answer from a
// queue, recorded progress, and a folder for the backups.
struct CommandsRig : JobRig {
    FakeFileDialogs files;
    RecordingProgress progress;
    QWidget window;
    BackupCommands* commands = new BackupCommands(session, listener, files, progress, &window);
    QTemporaryDir dir;

    explicit CommandsRig(const Scenario& scenario = Scenario::defaultScenario()) : JobRig(scenario) {}

    QString path(const QString& name) const { return dir.filePath(name); }

    // A backup of the system as it is now; the boxes and frames of making it are forgotten.
    QString backUp(const QString& name)
    {
        files.saves.push_back(path(name));
        commands->backUp();
        boxes.clear();
        port.writes.clear();
        progress = RecordingProgress();
        return path(name);
    }
    std::optional<SystemSnapshot> load(const QString& name) const
    {
        QString error;
        return BackupFile::load(path(name), &error);
    }
};
