#pragma once

#include <string>
#include <string_view>

namespace plectaro::artwork {

// Breaks a text into lines no wider than `width` stage units at `fontSize`: between
// words, and between characters of Chinese and Japanese, which put no spaces between
// words. Existing line breaks stay.
std::string wrapText(std::string_view text, double width, double fontSize);

} // namespace plectaro::artwork
