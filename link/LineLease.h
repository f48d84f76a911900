// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Link;

// One job's hold on the serial line (a backup, a restore, a watch scan). While any lease lives the
// heartbeat sends nothing, so its empty frames never swallow an answer the job waits for, and
// Link::isLeased() tells other jobs to wait. It ends on every path with the object.
class LineLease {
public:
    // Quiet: an exchange without a reply shows no box; the job reports line faults its own way.
    enum class Boxes { Shown, Quiet };

    explicit LineLease(Link& link, Boxes boxes = Boxes::Shown);
    ~LineLease();
    LineLease(const LineLease&) = delete;
    LineLease& operator=(const LineLease&) = delete;

private:
    Link& m_link;
    bool m_quiet;
};
