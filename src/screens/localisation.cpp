#include "screens/localisation.hpp"

#include "artwork/artwork.hpp"
#include "artwork/control_names.hpp"
#include "core/app.hpp"
#include "model/language.hpp"

#include <algorithm>
#include <cassert>

namespace plectaro {

namespace {
constexpr std::string_view kHindi = "hi";

const HindiPicture& hindiPictureOf(std::string_view base) {
    const auto* found = std::find_if(kHindiPictures.begin(), kHindiPictures.end(),
                                     [base](const HindiPicture& p) { return p.replaces == base; });
    assert(found != kHindiPictures.end() && "no Hindi picture stands for this control");
    return *found;
}
} // namespace

void Localisation::remapLanguage() {
    app_.state.lang = plectaro::remapLanguage(app_.state.lang);
}

runtime::Node& Localisation::variantSwitch(runtime::Node& parent, std::string_view base,
                                           bool underscore) {
    runtime::Node* baseControl = parent.find(base);
    assert(baseControl != nullptr && "the artwork lacks a control with variants");
    runtime::Node* chosen = parent.find(variantName(base, app_.state.lang, underscore));
    if (chosen == nullptr) {
        chosen = baseControl;
    }
    // Every copy is settled on each entry, so only the one in use shows whatever an
    // earlier entry left.
    for (std::string_view lang : kVariantLanguages) {
        if (runtime::Node* variant = parent.find(variantName(base, lang, underscore))) {
            variant->visible = variant == chosen;
        }
    }
    baseControl->visible = baseControl == chosen;
    return *chosen;
}

runtime::Node& Localisation::hindiSwitch(runtime::Node& parent, std::string_view base) {
    runtime::Node* control = parent.find(base);
    runtime::Node* picture = parent.find(hindiPictureOf(base).picture);
    assert(control != nullptr && picture != nullptr && "the artwork lacks a Hindi picture pair");
    bool hindi = app_.state.lang == kHindi;
    picture->visible = hindi;
    control->visible = !hindi;
    return hindi ? *picture : *control;
}

runtime::Node& Localisation::aboutCredits() {
    return hindiSwitch(app_.layer(artwork::layers::About), controls::about::aboutScreenTrans);
}

} // namespace plectaro
