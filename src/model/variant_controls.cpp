/*
 * Finds a control's variant naming rule by its exact English name, returning a pointer into the
 * constant table, or nullptr if absent.
 */
#include "model/variant_controls.hpp"

#include <algorithm>

namespace plectaro {

const VariantControl* findVariantControl(std::string_view base) {
    const auto found =
        std::find_if(kVariantControls.begin(), kVariantControls.end(),
                     [base](const VariantControl& control) { return control.base == base; });
    return found != kVariantControls.end() ? &*found : nullptr;
}

} // namespace plectaro
