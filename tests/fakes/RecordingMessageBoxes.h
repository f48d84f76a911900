// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/MessageBoxes.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

// Records every box instead of showing it, and answers from a queue (OK when it runs dry).
class RecordingMessageBoxes final : public MessageBoxes {
public:
    struct Box {
        QString text;
        BoxIcon icon;
        BoxButtons buttons;
        QString detail;
    };

    BoxAnswer show(const QString& text, BoxIcon icon, BoxButtons buttons, const QString& detail) override
    {
        boxes.push_back({text, icon, buttons, detail});
        if (onShow)
            onShow(boxes.back());
        if (answers.empty())
            return BoxAnswer::Ok;
        const BoxAnswer a = answers.front();
        answers.pop_front();
        return a;
    }

    QStringList texts() const
    {
        QStringList out;
        for (const Box& b : boxes)
            out << b.text;
        return out;
    }
    void clear() { boxes.clear(); }

    std::vector<Box> boxes;
    std::deque<BoxAnswer> answers;
    // Runs while the box would be open, as a modal loop would let the heartbeat run.
    std::function<void(const Box&)> onShow;
};
