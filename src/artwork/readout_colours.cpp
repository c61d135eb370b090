#include "artwork/readout_colours.hpp"

#include "artwork/control_names.hpp"
#include "platform/runtime/text_field.hpp"

#include <cassert>

namespace plectaro::artwork {

namespace {

void colour(runtime::Node& layer, const char* name, std::uint32_t rgb) {
    auto* field = dynamic_cast<runtime::TextField*>(layer.find(name));
    assert(field != nullptr && "a fretboard layer without its readouts");
    field->color = rgb;
}

} // namespace

void colourReadouts(runtime::Node& layer, const ReadoutColours& colours) {
    for (const char* name :
         {controls::fretboard::HertzDisplay, controls::fretboard::noteDisplay,
          controls::fretboard::noteDisplay2, controls::fretboard::octaveDisplay}) {
        colour(layer, name, colours.note);
    }
    colour(layer, controls::fretboard::HertzDisplay2, colours.hertz);
    colour(layer, controls::fretboard::HertzDisplay3, colours.landmark);
    colour(layer, controls::fretboard::guitarName, colours.name);
}

} // namespace plectaro::artwork
