#include "model/fretboard_captions.hpp"

#include <algorithm>

namespace plectaro::artwork {

std::size_t captionLanguage(std::string_view lang) {
    const auto* found = std::find(kInterfaceLanguages.begin(), kInterfaceLanguages.end(), lang);
    return found == kInterfaceLanguages.end()
               ? 0
               : static_cast<std::size_t>(found - kInterfaceLanguages.begin());
}

std::string_view fretboardCaption(FretboardCaption caption, std::string_view lang) {
    return kFretboardCaptions.at(static_cast<std::size_t>(caption)).at(captionLanguage(lang));
}

} // namespace plectaro::artwork
