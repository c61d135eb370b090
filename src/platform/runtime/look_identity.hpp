#pragma once

#include "platform/runtime/look.hpp"

#include <cstdint>
#include <string>

namespace plectaro::runtime {

// Looks are compared by content, so an equal look made afresh for a new screen instance
// finds the image a back end rasterised for the old one.
bool sameLook(const Look& a, const Look& b);
std::uint64_t hashLook(const Look& look);

// Small hashing helpers shared by the back ends' image caches.
std::uint64_t hashMix(std::uint64_t seed, std::uint64_t value);
std::uint64_t hashDouble(std::uint64_t seed, double value);
std::uint64_t hashText(std::uint64_t seed, const std::string& text);

} // namespace plectaro::runtime
