// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Invocation;
class MessageBoxes;
class Output;

// korvelctl timeline: a saved watch log drawn as the window's timeline, into a PNG or SVG file,
// offscreen and without a port. A log it cannot read is refused with the line named (exit 4).
class TimelineCommand {
public:
    // Wide enough for a day's gaps of one scan to stay apart, narrow enough to post.
    static constexpr int kWidth = 1200;

    TimelineCommand(const Invocation& invocation, MessageBoxes& boxes, Output& output)
        : m_invocation(invocation), m_boxes(boxes), m_output(output)
    {}
    int run();

private:
    const Invocation& m_invocation;
    MessageBoxes& m_boxes;
    Output& m_output;
};
