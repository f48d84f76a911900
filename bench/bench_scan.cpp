// SPDX-License-Identifier: GPL-3.0-or-later
// An extended status scan of the default scenario against the virtual controller at 19200 baud.
//
//   build/bench/bench_scan [runs]
//
// The virtual controller spends 10 bits per byte in both directions, as the real line does. The
// scan is started the way the user starts it (a press on the Status button of the real window)
// and timed until the status dialog is filled and shown. Wire time is the bytes of every frame in
// both directions x 10 / 19200; the ratio of the two is the tool's overhead. Goal: <= 1.10.

#include "BenchRig.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace std::chrono;

constexpr double kGoal = 1.10;

void mouse(QWidget& target, QEvent::Type type)
{
    const QPointF at(target.width() / 2.0, target.height() / 2.0);
    QMouseEvent event(type, at, target.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    BenchRig rig(Scenario::defaultScenario(), true);
    MainWindow& window = *rig.window;
    window.show();
    auto* status = window.findChild<QPushButton*>(QStringLiteral("cmdStatus"));

    std::printf("Extended status scan, default scenario, emulated %d baud, %d runs\n",
                SimulatorHost::kDefaultBaud, runs);
    std::printf("%-4s %7s %7s %9s %9s %7s\n", "run", "frames", "bytes", "time ms", "wire ms", "ratio");
    std::vector<double> ratios;
    for (int i = 0; i < runs; ++i) {
        rig.resetCounts();
        const auto start = steady_clock::now();
        mouse(*status, QEvent::MouseButtonPress);
        const auto end = steady_clock::now();
        mouse(*status, QEvent::MouseButtonRelease);
        // Let the heartbeat that the scan's last exchange started run out before the next run.
        window.link().heartbeat().stop();
        QApplication::processEvents();

        const double seconds = duration<double>(end - start).count();
        const double wire = rig.wireSeconds();
        const double ratio = seconds / wire;
        ratios.push_back(ratio);
        std::printf("%-4d %7ld %7ld %9.1f %9.1f %7.3f\n", i + 1, long(rig.frames), long(rig.bytes),
                    seconds * 1000, wire * 1000, ratio);
    }
    if (rig.boxes.shown > 0 || !window.findChild<QDialog*>(QStringLiteral("dlgKorvelStatus60"))) {
        std::fprintf(stderr, "the scan did not complete cleanly\n");
        return 1;
    }
    std::sort(ratios.begin(), ratios.end());
    const double median = ratios[ratios.size() / 2];
    std::printf("median ratio %.3f, worst %.3f (goal <= %.2f): %s\n", median, ratios.back(), kGoal,
                median <= kGoal ? "met" : "NOT met");
    return 0;
}
