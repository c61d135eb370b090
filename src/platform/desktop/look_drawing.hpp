#pragma once

#include "platform/desktop/text_layout.hpp"
#include "platform/runtime/look.hpp"
#include "platform/runtime/look_identity.hpp"

#include <cairo.h>
#include <cstdint>

namespace plectaro::desktop {

// Paints a look's shapes in order through cr, in the look's own coordinates; cr carries the
// translation and scale to wherever they land.
void drawLook(cairo_t* cr, const runtime::Look& look);

// The area a look's paint can cover, in its own coordinates: strokes reach half their
// width past the outline, and text may run wider than the box it is centred in.
TextBox lookBounds(const runtime::Look& look, const PangoTextMetrics& metrics);

// Looks are compared and hashed by content, the same way in every back end.
using runtime::hashDouble;
using runtime::hashLook;
using runtime::hashMix;
using runtime::hashText;
using runtime::sameLook;

} // namespace plectaro::desktop
