#pragma once

#include "common/Selector.h"

#include <QWidget>
#include <memory>

class QComboBox;
class ComboSelector;
struct Session;

// The "KXxx / WZLA-m" tab: track-module selection, parameter panels and their commands.
class TrackTab : public QWidget {
    Q_OBJECT
public:
    TrackTab(Session& session, QWidget* parent = nullptr);
    ~TrackTab() override;

    // The cboKX selector, read by dispatch.
    const Selector& kxSelector() const;
    // Refilled by the status scan.
    void setKxItems(const SelectorFill& fill);
    void UpdateKxSelection();
    // Receives the parameter reports that arrive in replies to empty frames.
    void ShowKxParameterReply();

private:
    Session& m_session;
    QComboBox* m_cboKX = nullptr;
    std::unique_ptr<ComboSelector> m_kxSelector;
};
