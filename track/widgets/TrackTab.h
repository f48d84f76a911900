// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Selector.h"
#include "track/core/TrackPanels.h"
#include "track/core/TrackParameters.h"

#include <QWidget>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ComboSelector;
class ParameterPanel;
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
    // Shows the panels and buttons that fit the chosen item (also when the user picks one).
    void updateTrackSelection();
    // Shows a reply to an empty frame in its field when it is a report for the selected module.
    void showParameterReport(const Reply& reply);

    void showPanels(bool kx60Panels, bool kxRPanels, bool wzlaMPanels);
    void updateMsButton(int selectionKind);
    // Hides what the selection does not take, after the panel table has shown what its type takes.
    void hideWhatIsNotTaken(const KxSelectionRule& rule);

    // Set (index 0) or Get (index 1) of a parameter; the MS Get with "All_KXxx" selected runs
    // the master/slave check instead.
    void onParameterClicked(KxParam param, int index);
    void onEraseClicked();

    ParameterPanel& panel(KxParam param) const { return *m_panels[std::size_t(param)]; }

private:
    void buildTopRow();
    void buildPanels();
    void buildSwitchPanel(ParameterPanel& sw);
    void connectPanels();
    KxChoices choices() const;
    void sendParameter(KxParam param, int index);
    void resetColour(KxParam param);
    void runMasterSlaveCheck();
    // Shows and hides the panels as `v` says; without showToo it only hides, so that a narrower
    // rule can follow the panel table without showing what the table left hidden.
    void applyPanels(const KxPanelVisibility& v, bool showToo);

    Session& m_session;
    QLabel* m_lbKX = nullptr;
    QComboBox* m_cboKX = nullptr;
    std::unique_ptr<ComboSelector> m_kxSelector;
    QCheckBox* m_chkKXperm = nullptr;
    QLabel* m_lblKXtype = nullptr;
    QPushButton* m_cmdErase = nullptr;
    QPushButton* m_cmdMS1 = nullptr;
    QGroupBox* m_frmOnOff = nullptr;
    QGroupBox* m_frmBank = nullptr;
    std::array<QRadioButton*, 2> m_optBank{};
    std::array<ParameterPanel*, 10> m_panels{};
};
