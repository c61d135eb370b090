#include "model/pitch.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdio>

namespace plectaro {

namespace {

struct Landmark {
    PitchIndex pitch;
    std::string_view text;
};

// The same words in every interface language.
constexpr std::array kLandmarks{
    Landmark{kMiddleC, "Middle C (Do)"},
    Landmark{kConcertA, "Concert Pitch: A (La)"},
};

constexpr int kSignificantDigits = 4;

std::string fixedText(double value, int decimals) {
    // to_chars with a precision is defined as this printf in the C locale, which the app
    // never leaves; printf also exists where a standard library lacks floating to_chars.
    std::array<char, 32> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
    assert(length > 0 && static_cast<std::size_t>(length) < buffer.size());
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

int digitCount(std::string_view text) {
    int digits = 0;
    for (const char c : text) {
        digits += (c >= '0' && c <= '9') ? 1 : 0;
    }
    return digits;
}

} // namespace

double frequencyHz(PitchIndex p) {
    return 440.0 * std::exp2((p - kConcertA) / 12.0);
}

std::string frequencyText(PitchIndex p) {
    assert(isPitch(p));
    const double hz = frequencyHz(p);
    const int integerDigits = static_cast<int>(std::floor(std::log10(hz))) + 1;
    int decimals = std::max(kSignificantDigits - integerDigits, 0);
    std::string text = fixedText(hz, decimals);
    // Rounding up can carry into a new leading digit (99.996 gives "100.00"); one decimal
    // less brings the text back to four digits.
    if (decimals > 0 && digitCount(text) > kSignificantDigits) {
        text = fixedText(hz, --decimals);
    }
    return text;
}

std::string_view landmarkText(PitchIndex p) {
    for (const Landmark& landmark : kLandmarks) {
        if (landmark.pitch == p) {
            return landmark.text;
        }
    }
    return {};
}

} // namespace plectaro
