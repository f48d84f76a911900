// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Selector.h"

// A selector with one item always chosen: the module a command line names.
class FixedSelector final : public Selector {
public:
    explicit FixedSelector(int code) : m_code(code) {}
    int count() const override { return 1; }
    std::optional<int> selectedCode() const override { return m_code; }

private:
    int m_code;
};
