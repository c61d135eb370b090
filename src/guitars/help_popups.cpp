/*
 * Picks one of two help popups on the top layer by OpenMode and plays its opening and closing
 * animation on touch.
 */
#include "guitars/help_popups.hpp"

#include "artwork/control_names.hpp"
#include "core/app.hpp"
#include "fretboard/screen_layers.hpp"

namespace plectaro {

namespace {
using runtime::EventType;
using runtime::Listener;

constexpr std::string_view kStandardPopup = controls::help::helpPopFretsButt_G;
constexpr std::string_view kOpenPopup = controls::help::helpPopFretsButt_GO;
} // namespace

void HelpPopups::Helpchoice() {
    std::optional<FretboardLayers> layers = fretboardLayersHere(app_);
    const std::string& openMode = app_.state.OpenMode;
    // An OpenMode other than "no" or "yes" leaves both popups as they are.
    if (!layers || (openMode != "no" && openMode != "yes")) {
        return;
    }
    const bool standard = openMode == "no";
    // The other popup is hidden explicitly, as an earlier entry in a different tuning may have
    // left it showing.
    app_.onLayer(layers->top, standard ? kOpenPopup : kStandardPopup).visible = false;
    runtime::Node& popup = app_.onLayer(layers->top, standard ? kStandardPopup : kOpenPopup);
    popup.visible = true;
    popup.addListener(EventType::Press, Listener(this, &HelpPopups::HELPOVER));
    // Sliding off and lifting the finger both lead to HELPOUT, so the help closes either way.
    popup.addListener(EventType::RollOut, Listener(this, &HelpPopups::HELPOUT));
    popup.addListener(EventType::Click, Listener(this, &HelpPopups::HELPOUT));
}

void HelpPopups::HELPOVER(runtime::Event& touch) {
    // Only a Clip has a timeline; the cast gives null for another kind of node, and the touch is
    // ignored.
    if (auto* popup = dynamic_cast<runtime::Clip*>(touch.currentTarget)) {
        popup->gotoAndPlay("HELPOVER");
    }
}

void HelpPopups::HELPOUT(runtime::Event& touch) {
    if (auto* popup = dynamic_cast<runtime::Clip*>(touch.currentTarget)) {
        popup->gotoAndPlay("HELPOUT");
    }
}

} // namespace plectaro
