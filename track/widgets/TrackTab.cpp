// SPDX-License-Identifier: GPL-3.0-or-later
#include "track/widgets/TrackTab.h"

#include "common/MessageBoxes.h"
#include "common/widgets/BusyCursor.h"
#include "common/widgets/ComboSelector.h"
#include "link/Dispatcher.h"
#include "link/Link.h"
#include "link/Session.h"
#include "track/core/MasterSlaveCheck.h"
#include "track/core/TrackErase.h"
#include "track/core/TrackPanels.h"
#include "track/core/TrackParameters.h"
#include "track/widgets/ParameterPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

namespace {
// Two columns of frames below the top row: in each frame a row of values above its buttons.
constexpr int kLeft = 2;
// The right column starts three pixels past the end of a left frame: 2 + 236 = 238.
constexpr int kRight = 241;
constexpr int kWidth = 236;
constexpr int kHeight = 71;
// Button places inside a frame: Set spans x 6 to 116 and Get spans 120 to 230, both within the
// 236-wide frame.
const QRect kSetAt(6, 43, 110, 24);
const QRect kGetAt(120, 43, 110, 24);
// A field on its own sits at the frame's left; after a row of options it moves to x 170, past
// options that end at 168.
const QRect kFieldAt(8, 18, 40, 22);
const QRect kFieldAfterOptionsAt(170, 18, 40, 22);
} // namespace

TrackTab::TrackTab(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("TrackTab"));
    buildTopRow();
    buildPanels();
}

// Defined here, where ComboSelector is a complete type, because the unique_ptr member needs that
// to delete the selector.
TrackTab::~TrackTab() = default;

void TrackTab::buildTopRow()
{
    m_lbKX = new QLabel(tr("Module"), this);
    m_lbKX->setObjectName(QStringLiteral("lbKX"));
    m_lbKX->setGeometry(8, 7, 44, 17);

    m_cboKX = new QComboBox(this);
    m_cboKX->setObjectName(QStringLiteral("cboKX"));
    m_cboKX->setAccessibleName(tr("Module"));
    m_cboKX->setGeometry(52, 4, 84, 22);
    m_lbKX->setBuddy(m_cboKX);
    // The selector reads the chosen item's code from the combo; updateTrackSelection,
    // onParameterClicked and showParameterReport all go through it.
    m_kxSelector = std::make_unique<ComboSelector>(*m_cboKX);
    // activated comes only from a user's pick, so a refill through setKxItems does not rerun the
    // selection by itself.
    connect(m_cboKX, &QComboBox::activated, this, &TrackTab::updateTrackSelection);

    m_chkKXperm = new QCheckBox(tr("Permanent"), this);
    m_chkKXperm->setObjectName(QStringLiteral("chkKXperm"));
    m_chkKXperm->setAccessibleName(tr("Permanent"));
    m_chkKXperm->setToolTip(tr("Read and write the stored settings instead of the active ones"));
    m_chkKXperm->setGeometry(150, 6, 96, 19);

    m_lblKXtype = new QLabel(tr("Unknown"), this);
    m_lblKXtype->setObjectName(QStringLiteral("lblKXtype"));
    m_lblKXtype->setAccessibleName(tr("Module type"));
    m_lblKXtype->setGeometry(256, 7, 80, 17);
    // Hidden until updateTrackSelection shows it as the rule's typeVisible says.
    m_lblKXtype->hide();

    m_cmdErase = new QPushButton(tr("Erase All"), this);
    m_cmdErase->setObjectName(QStringLiteral("cmdErase"));
    m_cmdErase->setAccessibleName(tr("Erase All"));
    // At 241 + 120 = 361, the same x as the Get buttons of the right column.
    m_cmdErase->setGeometry(kRight + 120, 3, 110, 24);
    connect(m_cmdErase, &QPushButton::clicked, this, &TrackTab::onEraseClicked);
}

void TrackTab::buildPanels()
{
    // Each panel is stored at its KxParam's index, which is where panel() finds it; all ten slots
    // are filled below before connectPanels runs.
    const auto make = [this](KxParam p, const char* name, const char* title, int x, int y, int h) {
        auto* panel = new ParameterPanel(QString::fromLatin1(name), tr(title), this);
        panel->setGeometry(x, y, kWidth, h);
        m_panels[std::size_t(p)] = panel;
        return panel;
    };
    // The Get button starts hidden; updateMsButton shows it when the selection allows Get.
    const auto pair = [](ParameterPanel* p, const char* name, const char* what) {
        const QString n = QString::fromLatin1(name);
        const QString w = tr(what);
        p->addButton(0, n + QStringLiteral("(0)"), tr("Set %1").arg(w), kSetAt);
        p->addButton(1, n + QStringLiteral("(1)"), tr("Get %1").arg(w), kGetAt)->hide();
    };
    // Object names carry the option's value, for example optAL(1).
    const auto opt = [](ParameterPanel* p, const char* name, int value, const char* caption, QRect at) {
        return p->addOption(value, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(value), tr(caption),
                            at);
    };
    // An option of a parameter that takes a fixed set: captioned with its name, or its number.
    const auto option = [](ParameterPanel* p, const char* name, int code, int value, QRect at) {
        // A PWMM option without a caption for value 16 is shown as 16.
        const QString caption = TrackProtocol::optionCaption(code, value);
        return p->addOption(value, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(value),
                            caption.isEmpty() ? QString::number(value) : caption, at);
    };
    // A value field with its spinner over the parameter's range.
    const auto field = [](ParameterPanel* p, const char* name, const char* text, const QRect& at,
                          const char* spinner, KxParam param) {
        // The range is dereferenced at once, so only a parameter that has a field range may be
        // passed here.
        const auto range = TrackParameters::fieldRange(param);
        p->addField(QLatin1String(name), QLatin1String(text), at, QLatin1String(spinner), range->lo,
                    range->hi);
    };

    // Left column.
    ParameterPanel* hfi = make(KxParam::HFI, "frmHFI", QT_TR_NOOP("HFI level"), kLeft, 32, kHeight);
    // QT_TR_NOOP only marks the text for extraction; the lambdas pass it to tr when they build the
    // title and captions.
    pair(hfi, "cmdHFI", QT_TR_NOOP("HFI-level"));
    field(hfi, "txtHFI", "0", kFieldAt, "updownHFI", KxParam::HFI);

    ParameterPanel* al = make(KxParam::AL, "frmAL", QT_TR_NOOP("Alarm delay"), kLeft, 105, kHeight);
    pair(al, "cmdAL", QT_TR_NOOP("Alarm-delay"));
    // Off-delay starts checked, so choices() reports alarmOn false until On-delay is picked.
    opt(al, "optAL", 0, QT_TR_NOOP("Off-delay"), {8, 19, 80, 20})->setChecked(true);
    opt(al, "optAL", 1, QT_TR_NOOP("On-delay"), {88, 19, 80, 20});
    field(al, "txtAL", "0", kFieldAfterOptionsAt, "updownAL", KxParam::AL);

    // Taller than the others, 101 instead of 71: its buttons move down 30, to y 73, below the
    // on/off group that buildSwitchPanel places at y 44 to 72.
    ParameterPanel* sw = make(KxParam::SW, "frmSW", QT_TR_NOOP("Switch delay"), kLeft, 178, 101);
    sw->addButton(0, QStringLiteral("cmdSW(0)"), tr("Set Switch-delay"), kSetAt.translated(0, 30));
    sw->addButton(1, QStringLiteral("cmdSW(1)"), tr("Get Switch-delay"), kGetAt.translated(0, 30))->hide();
    field(sw, "txtSW", "0", kFieldAt, "updownSW", KxParam::SW);
    buildSwitchPanel(*sw);

    ParameterPanel* dcs = make(KxParam::DCShift, "frmDCS", QT_TR_NOOP("DC shift"), kLeft, 281, kHeight);
    pair(dcs, "cmdDCShift", QT_TR_NOOP("DC-Shift"));
    field(dcs, "txtDCShift", "0", kFieldAt, "updownDCShift", KxParam::DCShift);

    ParameterPanel* ad = make(KxParam::AD, "frmAD", QT_TR_NOOP("Address"), kLeft, 354, kHeight);
    pair(ad, "cmdAD", QT_TR_NOOP("Address"));
    field(ad, "txtAD", "15", kFieldAt, "updownAD", KxParam::AD);

    // Right column.
    ParameterPanel* pwmm = make(KxParam::PWMM, "frmPWMM", QT_TR_NOOP("PWM multiplier"), kRight, 32, kHeight);
    pair(pwmm, "cmdPWMM", QT_TR_NOOP("PWM-Mult."));
    using namespace TrackProtocol;
    // These options are looked up by value, not by position: option(16) is the fourth, and
    // checkedOption() returns one of 2 to 32.
    option(pwmm, "optPWMM", PwmMultiplier, 2, {8, 19, 34, 20})->setChecked(true);
    option(pwmm, "optPWMM", PwmMultiplier, 4, {44, 19, 34, 20});
    option(pwmm, "optPWMM", PwmMultiplier, 8, {80, 19, 34, 20});
    option(pwmm, "optPWMM", PwmMultiplier, 16, {116, 19, 42, 20});
    option(pwmm, "optPWMM", PwmMultiplier, 32, {160, 19, 42, 20});

    ParameterPanel* ocd = make(KxParam::OCD, "frmOCD", QT_TR_NOOP("OCD mode"), kRight, 105, kHeight);
    pair(ocd, "cmdOCD", QT_TR_NOOP("OCD-mode"));
    option(ocd, "optOCD", OcdMode, 0, {8, 19, 52, 20})->setChecked(true);
    option(ocd, "optOCD", OcdMode, 1, {62, 19, 84, 20});
    option(ocd, "optOCD", OcdMode, 2, {148, 19, 56, 20});

    ParameterPanel* ms = make(KxParam::MS, "frmMS", QT_TR_NOOP("MS mode"), kRight, 178, kHeight);
    // Only Set goes into the MS frame; its Get is placed on the tab below.
    ms->addButton(0, QStringLiteral("cmdMS(0)"), tr("Set MS-mode"), kSetAt);
    option(ms, "optMS", MsMode, MsAuto, {8, 19, 54, 20})->setChecked(true);
    option(ms, "optMS", MsMode, MsMaster, {64, 19, 68, 20});
    option(ms, "optMS", MsMode, MsSlave, {134, 19, 60, 20});
    // On the tab itself, so it can run the check while the MS frame is hidden.
    m_cmdMS1 =
        ms->addButton(1, QStringLiteral("cmdMS(1)"), tr("Get MS-mode"), kGetAt.translated(kRight, 178), this);
    // kGetAt moved by the MS frame's offset, 241 and 178, lands at 361, 221 on the tab, where the
    // frame's own Get button would be; updateMsButton decides when it shows.
    m_cmdMS1->hide();

    ParameterPanel* pc = make(KxParam::PC, "frmPC", QT_TR_NOOP("Power control"), kRight, 251, kHeight);
    pair(pc, "cmdPC", QT_TR_NOOP("Power CTL"));
    option(pc, "optPC", PowerControl, 0, {8, 19, 64, 20})->setChecked(true);
    option(pc, "optPC", PowerControl, 1, {74, 19, 70, 20});

    ParameterPanel* lc = make(KxParam::LC, "FrmLC", QT_TR_NOOP("Loop current"), kRight, 324, kHeight);
    pair(lc, "cmdLC", QT_TR_NOOP("Loop Current"));
    opt(lc, "OptLC", 0, QT_TR_NOOP("Loop A"), {8, 19, 68, 20})->setChecked(true);
    opt(lc, "OptLC", 1, QT_TR_NOOP("Loop B"), {78, 19, 68, 20});
    field(lc, "txtLC", "50", kFieldAfterOptionsAt, "UpDownLC", KxParam::LC);

    // Last, once every slot of m_panels holds a panel.
    connectPanels();
}

void TrackTab::buildSwitchPanel(ParameterPanel& sw)
{
    // The on/off and bank boxes are children of the SW frame, so they hide and show with it.
    m_frmOnOff = new QGroupBox(&sw);
    m_frmOnOff->setObjectName(QStringLiteral("frmOnOff"));
    m_frmOnOff->setAccessibleName(tr("Switch delay kind"));
    m_frmOnOff->setGeometry(6, 44, 224, 28);
    // Radio buttons are exclusive within their parent widget, so the on/off options in m_frmOnOff
    // and the bank options in m_frmBank form two separate choices.
    sw.addOption(0, QStringLiteral("optSW(0)"), tr("Off-delay"), {6, 4, 80, 20}, m_frmOnOff)
        ->setChecked(true);
    sw.addOption(1, QStringLiteral("optSW(1)"), tr("On-delay"), {90, 4, 80, 20}, m_frmOnOff);

    // The bank options are choices of the parameter byte, not values of the panel.
    m_frmBank = new QGroupBox(&sw);
    m_frmBank->setObjectName(QStringLiteral("frmBank"));
    m_frmBank->setAccessibleName(tr("Switch delay bank"));
    m_frmBank->setGeometry(72, 14, 158, 28);
    // Two options at x 6 and 82 inside the bank box, which itself spans x 72 to 230 of the frame.
    for (int i = 0; i < 2; ++i) {
        const QString caption = tr("Bank %1").arg(i);
        m_optBank[std::size_t(i)] = new QRadioButton(caption, m_frmBank);
        m_optBank[std::size_t(i)]->setObjectName(QStringLiteral("optBank(%1)").arg(i));
        m_optBank[std::size_t(i)]->setAccessibleName(caption);
        m_optBank[std::size_t(i)]->setGeometry(6 + 76 * i, 4, 70, 20);
    }
    // Bank 0 starts checked, so choices() reports bank1 false.
    m_optBank[0]->setChecked(true);
}

void TrackTab::connectPanels()
{
    // The KxParam of a panel is its index, matching the slots that make filled.
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        const auto param = KxParam(i);
        ParameterPanel* p = m_panels[i];
        // index is 0 for Set and 1 for Get, passed on unchanged.
        connect(p, &ParameterPanel::clicked, this,
                [this, param](int index) { onParameterClicked(param, index); });
        // Leaving the button pair or moving the spinner means the value shown is no longer fresh.
        connect(p, &ParameterPanel::pairLostFocus, this, [this, param] { resetColour(param); });
        connect(p, &ParameterPanel::spinnerChanged, this, [this, param] { resetColour(param); });
    }
}

const Selector& TrackTab::kxSelector() const
{
    return *m_kxSelector;
}

void TrackTab::setKxItems(const SelectorFill& fill)
{
    ComboSelector::fill(*m_cboKX, fill);
}

void TrackTab::updateTrackSelection()
{
    // With no code selected the panels stay as they are.
    const std::optional<int> code = m_kxSelector->selectedCode();
    if (!code)
        return;
    // Order matters: showPanels shows what the module's type takes, the MS button and panel
    // follow, and hideWhatIsNotTaken comes last because it only hides; run first, the later
    // showing could bring back what it hid.
    const KxSelectionRule rule = TrackPanels::selectionRule(*code, m_session.registry);
    showPanels(rule.kx60Panels, rule.kxRPanels, rule.wzlaMPanels);
    updateMsButton(rule.selectionKind);
    if (rule.showMsPanel)
        panel(KxParam::MS).show();
    hideWhatIsNotTaken(rule);
    m_lblKXtype->setText(rule.typeText);
    // An empty tooltip clears one left from an earlier selection.
    m_lblKXtype->setToolTip(rule.classicDoubt ? tr("The classic status view cannot tell a KX-R from a KX60, "
                                                   "so only what both take is offered.")
                                              : QString());
    m_lblKXtype->setVisible(rule.typeVisible);
}

void TrackTab::hideWhatIsNotTaken(const KxSelectionRule& rule)
{
    applyPanels(TrackPanels::panelsFor(rule), false);
}

void TrackTab::showPanels(bool kx60Panels, bool kxRPanels, bool wzlaMPanels)
{
    applyPanels(TrackPanels::showKxPanels(kx60Panels, kxRPanels, wzlaMPanels), true);
}

void TrackTab::applyPanels(const KxPanelVisibility& v, bool showToo)
{
    // The MS Set button and the Bank 1 option are governed apart from their frames; the SW panel
    // is not listed, so this never changes its visibility.
    const std::pair<QWidget*, bool> governed[] = {{&panel(KxParam::HFI), v.hfi},
                                                  {&panel(KxParam::AL), v.al},
                                                  {&panel(KxParam::DCShift), v.dcs},
                                                  {&panel(KxParam::PWMM), v.pwmm},
                                                  {&panel(KxParam::OCD), v.ocd},
                                                  {panel(KxParam::MS).button(0), v.setMs},
                                                  {&panel(KxParam::MS), v.ms},
                                                  {&panel(KxParam::PC), v.pc},
                                                  {&panel(KxParam::AD), v.ad},
                                                  {&panel(KxParam::LC), v.lc},
                                                  {m_optBank[1], v.bank1}};
    for (const auto& [widget, shown] : governed) {
        // Without showToo only false entries act: with v.hfi true and showToo false, the HFI panel
        // keeps whatever visibility it had.
        if (showToo || !shown)
            widget->setVisible(shown);
    }
    // Checking Bank 0 unchecks Bank 1 in the same box, so choices() then reports bank1 false.
    if (v.selectBank0)
        m_optBank[0]->setChecked(true);
}

void TrackTab::updateMsButton(int selectionKind)
{
    const KxMsButton ms = TrackPanels::msButton(selectionKind);
    // Every panel but MS; the MS Get button is m_cmdMS1, which gets its own caption and
    // visibility.
    for (KxParam p : {KxParam::HFI, KxParam::AL, KxParam::SW, KxParam::DCShift, KxParam::PWMM, KxParam::OCD,
                      KxParam::PC, KxParam::LC, KxParam::AD})
        panel(p).button(1)->setVisible(ms.getButtons);
    m_cmdMS1->setText(ms.caption);
    m_cmdMS1->setAccessibleName(ms.caption);
    m_cmdMS1->setVisible(ms.visible);
}

KxChoices TrackTab::choices() const
{
    KxChoices c;
    // option(1) is the option standing for value 1: On-delay for AL and SW, Loop B for LC.
    c.alarmOn = panel(KxParam::AL).option(1)->isChecked();
    c.switchOn = panel(KxParam::SW).option(1)->isChecked();
    c.bank1 = m_optBank[1]->isChecked();
    c.loopB = panel(KxParam::LC).option(1)->isChecked();
    return c;
}

void TrackTab::sendParameter(KxParam param, int index)
{
    ParameterPanel& p = panel(param);
    KxPanelInput input;
    // Panels without a field (PWMM, OCD, MS, PC) leave the text at its default.
    if (p.field())
        input.text = p.field()->text();
    // checkedOption() gives 0 for a panel with no option checked or with no options at all, as
    // HFI, DCShift and AD.
    input.optionValue = p.checkedOption();
    input.perm = m_chkKXperm->isChecked();
    input.choices = choices();
    const KxRequest request = TrackParameters::request(param, input);
    // The field is rewritten only when its text differs from request.fieldText, so afterwards it
    // shows the text the request carries.
    if (p.field() && p.field()->text() != request.fieldText)
        p.field()->setText(request.fieldText);
    // 3 - index turns Set (0) into 3 and Get (1) into 2.
    m_session.dispatcher.sendToSelected(Family::Track, quint8(3 - index), TrackParameters::kOperation,
                                        request.parameter, request.value);
}

void TrackTab::onParameterClicked(KxParam param, int index)
{
    // Either MS button runs the check when All_KXxx is chosen; with any other item the click
    // becomes a request.
    if (param == KxParam::MS && m_kxSelector->selectedCode() == KxItem::AllKXxx)
        runMasterSlaveCheck();
    else
        sendParameter(param, index);
}

void TrackTab::runMasterSlaveCheck()
{
    MasterSlaveCheck::Result result;
    {
        // The busy cursor lives only in this block, so it is gone before present shows its boxes.
        const BusyCursor busy;
        result = MasterSlaveCheck(m_session.link, m_session.registry, m_session.clock).run();
    }
    MasterSlaveCheck::present(result, m_session.boxes);
}

void TrackTab::onEraseClicked()
{
    TrackErase::run(m_session.dispatcher, m_session.boxes);
}

void TrackTab::showParameterReport(const Reply& reply)
{
    // matchReport gets the same selection, Permanent state and choices that a request would use;
    // with no match nothing is painted.
    const auto match = TrackParameters::matchReport(reply, m_kxSelector->selectedCode(),
                                                    m_chkKXperm->isChecked(), choices());
    if (match)
        panel(match->param).showValue(match->value);
}

void TrackTab::resetColour(KxParam param)
{
    panel(param).resetColour();
}
