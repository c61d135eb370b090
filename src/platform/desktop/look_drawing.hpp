#pragma once

#include "platform/desktop/text_layout.hpp"
#include "platform/runtime/look.hpp"

#include <cairo.h>
#include <cstdint>

namespace plectaro::desktop {

// Paints a look's shapes in order through cr, in the look's own coordinates; cr carries the
// translation and scale to wherever they land.
void drawLook(cairo_t* cr, const runtime::Look& look);

// The area a look's paint can cover, in its own coordinates: strokes reach half their
// width past the outline, and text may run wider than the box it is centred in.
TextBox lookBounds(const runtime::Look& look, const PangoTextMetrics& metrics);

// Looks are compared by content, so an equal look made afresh for a new screen instance
// finds the image rasterised for the old one.
bool sameLook(const runtime::Look& a, const runtime::Look& b);
std::uint64_t hashLook(const runtime::Look& look);

// Small hashing helpers shared by the caches.
std::uint64_t hashMix(std::uint64_t seed, std::uint64_t value);
std::uint64_t hashDouble(std::uint64_t seed, double value);
std::uint64_t hashText(std::uint64_t seed, const std::string& text);

} // namespace plectaro::desktop
