#pragma once

#include "common/Selector.h"

#include <QWidget>
#include <memory>

class QComboBox;
class ComboSelector;
struct Session;

// The "GX20" tab: peripheral-unit selection, configuration report and settings.
class PeripheralTab : public QWidget {
    Q_OBJECT
public:
    PeripheralTab(Session& session, QWidget* parent = nullptr);
    ~PeripheralTab() override;

    // The cboGX selector, read by dispatch.
    const Selector& gxSelector() const;
    // Refilled by the status scan.
    void setGxItems(const SelectorFill& fill);
    void UpdateGxSelection();

private:
    Session& m_session;
    QComboBox* m_cboGX = nullptr;
    std::unique_ptr<ComboSelector> m_gxSelector;
};
