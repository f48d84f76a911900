// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes into the backup file reader: it never fails other than with a message, and a
// file it takes is written back to a text that reads to the same snapshot and the same text. An
// older file may hold values a module's type never reports; writing leaves exactly those out.

#include "backup/core/BackupFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const auto snapshot = BackupFile::fromJson(text, &error);
    if (!snapshot) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    SystemSnapshot expected = *snapshot;
    for (auto& m : expected.track) {
        const ModuleTypes::Capabilities reports = expected.trackCapabilities(m.key());
        for (auto* set : {&m.active, &m.permanent}) {
            for (std::size_t i = 0; i < set->size(); ++i) {
                if (!reports.canRead(int(i) + 1))
                    (*set)[i].reset();
            }
        }
    }
    const QByteArray written = BackupFile::toJson(*snapshot);
    const auto back = BackupFile::fromJson(written, &error);
    if (!back || !(*back == expected) || BackupFile::toJson(*back) != written)
        std::abort();
    return 0;
}
