#pragma once

#include "common/Selector.h"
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
    void UpdateKxSelection();
    // Receives the parameter reports that arrive in replies to empty frames.
    void ShowKxParameterReply();

    void ShowKxPanels(bool kx60Panels, bool kxRPanels, bool wzlaMPanels);
    void UpdateMsButtonCaption(int selectionKind);

    // The user picked an entry of cboKX.
    void cboKX_Click();
    // Set (index 0) and Get (index 1) of each parameter.
    void cmdHFI_Click(int index) { sendParameter(KxParam::HFI, index); }
    void cmdAL_Click(int index) { sendParameter(KxParam::AL, index); }
    void cmdSW_Click(int index) { sendParameter(KxParam::SW, index); }
    void cmdDCShift_Click(int index) { sendParameter(KxParam::DCShift, index); }
    void cmdPWMM_Click(int index) { sendParameter(KxParam::PWMM, index); }
    void cmdOCD_Click(int index) { sendParameter(KxParam::OCD, index); }
    void cmdPC_Click(int index) { sendParameter(KxParam::PC, index); }
    void cmdLC_Click(int index) { sendParameter(KxParam::LC, index); }
    void cmdAD_Click(int index) { sendParameter(KxParam::AD, index); }
    // Set or Get the MS mode; with "All_KXxx" selected, the master/slave check.
    void cmdMS_Click(int index);
    void cmdErase_Click();

    // A button pair lost the focus, or a spinner moved: the value is no longer fresh.
    void cmdHFI_LostFocus() { resetColour(KxParam::HFI); }
    void cmdAL_LostFocus() { resetColour(KxParam::AL); }
    void cmdSW_LostFocus() { resetColour(KxParam::SW); }
    void cmdDCShift_LostFocus() { resetColour(KxParam::DCShift); }
    void cmdPWMM_LostFocus() { resetColour(KxParam::PWMM); }
    void cmdOCD_LostFocus() { resetColour(KxParam::OCD); }
    void cmdPC_LostFocus() { resetColour(KxParam::PC); }
    void cmdLC_LostFocus() { resetColour(KxParam::LC); }
    void cmdAD_LostFocus() { resetColour(KxParam::AD); }
    void cmdMS_LostFocus() { resetColour(KxParam::MS); }
    void updownHFI_Change() { resetColour(KxParam::HFI); }
    void updownAL_Change() { resetColour(KxParam::AL); }
    void updownSW_Change() { resetColour(KxParam::SW); }
    void updownDCShift_Change() { resetColour(KxParam::DCShift); }
    void UpDownLC_Change() { resetColour(KxParam::LC); }
    void updownAD_Change() { resetColour(KxParam::AD); }

    ParameterPanel& panel(KxParam param) const { return *m_panels[std::size_t(param)]; }

private:
    void buildTopRow();
    void buildPanels();
    void buildSwitchPanel(ParameterPanel& sw);
    void connectPanel(KxParam param, void (TrackTab::*click)(int), void (TrackTab::*lostFocus)(),
                      void (TrackTab::*spinner)());
    KxChoices choices() const;
    void sendParameter(KxParam param, int index);
    void resetColour(KxParam param);
    void runMasterSlaveCheck();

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
