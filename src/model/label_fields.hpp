#pragma once

#include "model/tuning_catalogue.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace plectaro {

// The AppState text fields that hold guitar names: one per mode, plus GnA1, which names the
// acoustic fretboard screen but no tuning.
struct LabelField {
    std::string_view field;
    std::string_view label;
};

inline constexpr LabelField kAcousticLabel{"GnA1", "Acoustic Standard Tuning EADGBE"};

inline constexpr int kLabelFieldCount = kModeCount + 1;

constexpr std::array<LabelField, kLabelFieldCount> makeLabelFields() {
    std::array<LabelField, kLabelFieldCount> fields{};
    fields[0] = kAcousticLabel;
    for (std::size_t i = 0; i < kTuningModes.size(); ++i) {
        fields[i + 1] = {kTuningModes[i].labelField, kTuningModes[i].label};
    }
    return fields;
}

// GnA1 first, then the modes in id order.
inline constexpr std::array<LabelField, kLabelFieldCount> kLabelFields = makeLabelFields();

constexpr std::optional<std::string_view> labelOfField(std::string_view field) {
    for (const LabelField& entry : kLabelFields) {
        if (entry.field == field) {
            return entry.label;
        }
    }
    return std::nullopt;
}

} // namespace plectaro
