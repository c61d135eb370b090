/*
 * Builds the host's single screen and keeps a text summary of the shared state current on it. The
 * constructor places the controls, registers the layer at position 1 and starts a timer; each tick
 * calls refresh, which joins the lines from stateLines and writes them if they changed. The shared
 * state is only read here. A press of the button runs onOpen, which the owner sets after
 * construction.
 */
#include "host/host_screen.hpp"

#include "artwork/look_kit.hpp"
#include "platform/runtime/stage.hpp"
#include "platform/runtime/timer.hpp"

namespace plectaro::host {

namespace {

using namespace artwork;

// Any nonzero flag reads as yes.
std::string yesNo(int flag) {
    return flag != 0 ? "yes" : "no";
}

} // namespace

HostScreen::HostScreen(runtime::Runtime& runtime, SharedHost& host)
    : runtime_(runtime), host_(host) {
    runtime::Stage& stage = runtime.stage();
    runtime::Node& layer = stage.screens().add<runtime::Node>(kLabel);
    layer.width = runtime::Stage::Width;
    layer.height = runtime::Stage::Height;
    addPicture(layer, "hostBackground", 0, 0, runtime::Stage::Width, runtime::Stage::Height,
               makeLook(runtime::Stage::Width, runtime::Stage::Height,
                        {gradientRect(0, 0, runtime::Stage::Width, runtime::Stage::Height,
                                      palette::NightLight, palette::Night)}));
    addText(layer, "hostTitle", 40, 90, 560, 60, "Orvane Apps", 48, palette::BrassLight);
    addText(layer, "hostSubtitle", 40, 160, 560, 40, "host for the maker's sub-apps", 24,
            palette::Grey);
    addPicture(layer, "hostPanel", 40, 240, 560, 470,
               makeLook(560, 470,
                        {outlined(rect(0, 0, 560, 470, palette::Night, 16), palette::Brass, 2)}));
    addText(layer, "hostPanelTitle", 60, 256, 520, 36, "Shared state", 26, palette::Brass,
            runtime::TextField::Align::Left);
    // Starts empty and is filled by the refresh at the end of the constructor. It spans 300 to 700
    // down the stage, inside the panel that runs from 240 to 710.
    stateText_ = &addText(layer, kStateText, 60, 300, 520, 400, "", 22, palette::Cream,
                          runtime::TextField::Align::Left);
    openButton_ =
        &addControl(layer, kOpenButton, 120, 800, 400, 110,
                    buttonLook(400, 110, palette::Teal, "Open Plectaro", 38, palette::Cream));
    openButton_->buttonMode = true;
    openButton_->addListener(runtime::EventType::Press,
                             runtime::Listener(this, &HostScreen::onOpenPressed));

    runtime::ScreenSequence& sequence = runtime.sequence();
    sequence.setLabel(1, kLabel);
    sequence.addLayer(1, &layer);
    sequence.gotoAndStop(1);

    // The repeat count of 0 leaves the timer running without end.
    refreshTimer_ = runtime.createTimer(250, 0);
    refreshTimer_->addListener(runtime::EventType::TimerTick,
                               runtime::Listener(this, &HostScreen::onRefreshTick));
    refreshTimer_->start();
    // Shows the state at once instead of after the first 250 ms.
    refresh();
}

std::vector<std::string> HostScreen::stateLines() const {
    // fields() is not const, hence the cast; the fields are only read here.
    const services::HostFields& f = const_cast<SharedHost&>(host_).fields();
    std::vector<std::string> lines = {
        "edition: " + std::string(f.FREE != 0 ? "ads" : "ad-free"),
        "reward active: " + yesNo(f.REWARD_ACTIVE),
        "reward time: " + (f.timeIndicator.text.empty() ? "-" : f.timeIndicator.text),
        "offer may come: " + yesNo(f.askToWatchAgain),
        "interstitial: " + f.admobIntReceiveIndicator.text +
            "   rewarded: " + f.admobRewReceiveIndicator.text,
        "status: " + (f.netWorkErrorText.text.empty() ? "-" : f.netWorkErrorText.text),
        "network: " + std::string(f.netStatus ? "online" : "offline") + "   " +
            f.urlMonitorIndicator.text,
        "last redirect: " + f.menuItemName,
    };
    const std::vector<std::string>& calls = host_.calls();
    // A dash stands for no call yet, as back() must not be used on an empty list.
    lines.push_back("last call: " + (calls.empty() ? std::string("-") : calls.back()));
    return lines;
}

void HostScreen::refresh() {
    std::string text;
    for (const std::string& line : stateLines()) {
        text += line + "\n";
    }
    // Skips the write when the text is unchanged, since the timer asks four times a second.
    if (stateText_->text() != text) {
        stateText_->setText(text);
    }
}

void HostScreen::onOpenPressed(runtime::Event&) {
    // onOpen may be unset, and calling an empty std::function would throw.
    if (onOpen) {
        onOpen();
    }
}

void HostScreen::onRefreshTick(runtime::Event&) {
    refresh();
}

} // namespace plectaro::host
