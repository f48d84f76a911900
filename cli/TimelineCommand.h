// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

struct Invocation;
class MessageBoxes;
class Output;

// korvelctl timeline: a saved watch log drawn as the window's timeline, into a PNG or SVG file,
// offscreen and without a port. A log it cannot read is refused with the line named (exit 4); a
// last line cut short is left out and said on standard error.
class TimelineCommand {
public:
    // Wide enough for a day's gaps of one scan to stay apart, narrow enough to post.
    static constexpr int kWidth = 1200;
    // The shortest span drawn for a whole log: one scan's moment gets this much room.
    static constexpr qint64 kShortestSpan = 1000;

    TimelineCommand(const Invocation& invocation, MessageBoxes& boxes, Output& output)
        : m_invocation(invocation), m_boxes(boxes), m_output(output)
    {}
    int run();

private:
    const Invocation& m_invocation;
    MessageBoxes& m_boxes;
    Output& m_output;
};
