// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/MainWindow.h"
#include "link/FrameCodec.h"
#include "log/widgets/MessageLogDialog.h"

#include "FakeSerialPort.h"
#include "RecordingFileDialogs.h"
#include "RecordingMessageBoxes.h"

#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The log lines of "Reset Fault" with toggle 0, answered and not.
inline const QString kAnswered = QStringLiteral(">> 2A 01 00 55                 << 08 78");
inline const QString kUnanswered = QStringLiteral(">> 2A 01 00 55               ");

// Blanks up to the meaning column after `raw`, then `text`.
inline QString meaning(const QString& raw, const char* text)
{
    return QString(62 - raw.size(), u' ') + QLatin1String(text);
}

inline QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// The main window over a scripted port that answers every frame with an empty reply (or, when
// `silent`, not at all), with the message log open on a clock that reads 2024-05-01 14:03:22.917.
struct LogWindowRig {
    FakeClock clock;
    FakeSerialPort port{clock};
    RecordingMessageBoxes boxes;
    RecordingFileDialogs files;
    std::unique_ptr<MainWindow> window;
    MessageLogDialog* log = nullptr;
    QDateTime now{QDate(2024, 5, 1), QTime(14, 3, 22, 917)};
    bool silent = false;
    QTemporaryDir dir;

    LogWindowRig()
    {
        PortTable table;
        for (int n = 1; n <= 16; ++n)
            table.map(n, QStringLiteral("/dev/test%1").arg(n));
        port.openable = {QStringLiteral("/dev/test5")};
        port.responder = [this](FakeSerialPort& p, const QByteArray&) {
            if (!silent)
                p.deliver(FrameCodec::encode(0x08, {}), std::chrono::milliseconds(1));
        };
        window = std::make_unique<MainWindow>(port, clock, boxes, table);
        window->setFileDialogs(files);
        window->ports().open(5);
        window->showDiagnostics();
        log = window->messageLog();
        log->model().setTimeSource([this] { return now; });
    }
    template <typename T = QWidget> T* find(const char* name) const
    {
        T* w = log->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // One logged exchange ("Reset Fault"), with the heartbeat held so the test alone sends frames.
    void exchange()
    {
        window->resetFault();
        window->link().heartbeat().stop();
        now = now.addMSecs(250);
    }
    void click(const char* name) { QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};
