// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Clock.h"
#include "common/JobHooks.h"
#include "link/LineLease.h"
#include "link/Reply.h"

#include <QMetaObject>
#include <QString>
#include <QtGlobal>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>

class Link;

// The serial line as a long job uses it: it holds the line's lease for as long as it lives, reports
// the progress between two exchanges and asks whether to stop. A lost port is a line fault that
// ends the job, and so is a lost reply: the first one for a job that writes, the second in a row
// for one that only reads (which tells of lost replies by the values they leave missing).
class JobLine {
public:
    // After the last request, empty frames go on while answers still come; this long without one
    // ends the wait (a module takes as long to answer the master/slave check).
    static constexpr std::chrono::seconds kLateAnswerWait{2};

    enum class Tolerance {
        StopAtFirstLoss,    // every reply counts: a write whose reply is lost may or may not have taken
        StopAfterTwoInARow, // reads: one lost reply costs one value; two in a row is a silent line
    };

    JobLine(Link& link, const Clock& clock, JobHooks hooks, Tolerance tolerance = Tolerance::StopAtFirstLoss);
    ~JobLine();
    JobLine(const JobLine&) = delete;
    JobLine& operator=(const JobLine&) = delete;

    // A new step of `total` units of work (0: not known), for the progress and its estimate.
    void beginStep(const QString& step, int total);
    // The same step's count under a new label ("Reading GX20 2, active set").
    void setStep(const QString& step) { m_progress.step = step; }
    void advance(int units = 1) { m_progress.done += units; }

    // Between two exchanges: reports the progress; true when the job must stop (Cancel or a line
    // fault). Nothing is sent while it runs, so a front end may let its window repaint there.
    bool checkpoint();
    bool cancelled() const { return m_cancelled; }
    // Exchanges that got no valid reply while the job ran.
    int lostReplies() const { return m_unanswered; }
    bool failed() const;
    // Why the job stopped, for a report: "cancelled", "no reply from the controller", ...
    QString stopReason() const;

    // One exchange; empty when it failed.
    std::optional<Reply> exchange(std::span<const quint8> data);
    std::optional<Reply> exchange(std::initializer_list<quint8> data)
    {
        return exchange(std::span<const quint8>(data.begin(), data.size()));
    }

    // Empty frames until done(), or until kLateAnswerWait passes without a reply that news() takes
    // as news. False when the job must stop.
    bool pollLate(const std::function<bool()>& done, const std::function<bool(const Reply&)>& news);

    const JobProgress& progress() const { return m_progress; }

private:
    Link& m_link;
    const Clock& m_clock;
    JobHooks m_hooks;
    Tolerance m_tolerance;
    LineLease m_lease;
    QMetaObject::Connection m_watch;
    int m_unanswered = 0;
    int m_lostInARow = 0;
    bool m_cancelled = false;
    JobProgress m_progress;
    Clock::time_point m_stepStart;
};
