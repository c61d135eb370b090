#include "platform/desktop/text_layout.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace plectaro::desktop {

namespace {

void applyFontOptions(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // Pango rounds glyph positions to whole pixels by default, which makes a text's width
    // depend on the scale it is laid out at.
    pango_context_set_round_glyph_positions(context, FALSE);
}

// Pango's default map belongs to the thread that asks for it; the app draws text on one.
thread_local PangoFontMap* appFontMap = nullptr;

// Shared by every thread, unlike the map: the drawing helpers use their own default maps.
std::atomic<const char*> appFontFamilies{kFontFamilies};

constexpr std::array<std::string_view, 3> kCjkLanguages{"ja", "zh", "ko"};

} // namespace

const char* fontFamiliesFor(std::string_view languageCode) {
    // Case aside, as the app reads the code for its texts.
    std::string code(languageCode.substr(0, 2));
    std::transform(code.begin(), code.end(), code.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    const bool cjk =
        std::find(kCjkLanguages.begin(), kCjkLanguages.end(), code) != kCjkLanguages.end();
    return cjk ? kCjkFontFamilies : kFontFamilies;
}

void useFontLanguage(std::string_view languageCode) {
    appFontFamilies.store(fontFamiliesFor(languageCode), std::memory_order_release);
}

const char* currentFontFamilies() {
    return appFontFamilies.load(std::memory_order_acquire);
}

void useFontMap(PangoFontMap* map) {
    if (map != nullptr) {
        g_object_ref(map);
    }
    if (appFontMap != nullptr) {
        g_object_unref(appFontMap);
    }
    appFontMap = map;
}

PangoFontMap* currentFontMap() {
    return appFontMap != nullptr ? appFontMap : pango_cairo_font_map_get_default();
}

PangoLayout* createTextLayout(cairo_t* cr, const std::string& text, double fontSize, bool bold,
                              PangoFontMap* map) {
    if (map == nullptr) {
        map = currentFontMap();
    }
    PangoContext* context = pango_font_map_create_context(map);
    pango_cairo_update_context(cr, context);
    PangoLayout* layout = pango_layout_new(context);
    g_object_unref(context);
    applyFontOptions(pango_layout_get_context(layout));
    pango_layout_context_changed(layout);

    PangoFontDescription* font = pango_font_description_from_string(currentFontFamilies());
    pango_font_description_set_absolute_size(font, std::max(1.0, fontSize) * PANGO_SCALE);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    return layout;
}

TextBox logicalBox(PangoLayout* layout) {
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    const double unit = PANGO_SCALE;
    return {logical.x / unit, logical.y / unit, logical.width / unit, logical.height / unit};
}

void alignLines(PangoLayout* layout, runtime::TextField::Align align) {
    PangoAlignment pango = PANGO_ALIGN_LEFT;
    if (align == runtime::TextField::Align::Center) {
        pango = PANGO_ALIGN_CENTER;
    } else if (align == runtime::TextField::Align::Right) {
        pango = PANGO_ALIGN_RIGHT;
    }
    if (pango == PANGO_ALIGN_LEFT || pango_layout_get_line_count(layout) < 2) {
        return;
    }
    // Alignment needs a width to align within; the widest line's, rounded up, never wraps.
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    pango_layout_set_width(layout, logical.width + 1);
    pango_layout_set_alignment(layout, pango);
}

PangoTextMetrics::PangoTextMetrics()
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), cr_(cairo_create(surface_)) {
}

PangoTextMetrics::~PangoTextMetrics() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

TextBox PangoTextMetrics::textBox(const std::string& text, double fontSize, bool bold) const {
    PangoLayout* layout = createTextLayout(cr_, text, fontSize, bold);
    TextBox box = logicalBox(layout);
    g_object_unref(layout);
    return box;
}

PangoTextMetrics::Painted PangoTextMetrics::paintBox(const std::string& text, double fontSize,
                                                     bool bold) const {
    PangoLayout* layout = createTextLayout(cr_, text, fontSize, bold);
    PangoRectangle ink{}, logical{};
    pango_layout_get_extents(layout, &ink, &logical);
    g_object_unref(layout);
    const double unit = PANGO_SCALE;
    const int x0 = std::min(ink.x, logical.x), y0 = std::min(ink.y, logical.y);
    const int x1 = std::max(ink.x + ink.width, logical.x + logical.width);
    const int y1 = std::max(ink.y + ink.height, logical.y + logical.height);
    return {{logical.x / unit, logical.y / unit, logical.width / unit, logical.height / unit},
            {(x0 - logical.x) / unit, (y0 - logical.y) / unit, (x1 - x0) / unit, (y1 - y0) / unit}};
}

runtime::Point PangoTextMetrics::measure(const std::string& text, double fontSize,
                                         bool bold) const {
    TextBox box = textBox(text, fontSize, bold);
    return {box.width + 2 * kTextGutter, box.height + 2 * kTextGutter};
}

int PangoTextMetrics::unknownGlyphs(const std::string& text) const {
    PangoLayout* layout = createTextLayout(cr_, text, 24, false);
    int unknown = pango_layout_get_unknown_glyphs_count(layout);
    g_object_unref(layout);
    return unknown;
}

int PangoTextMetrics::glyphCount(const std::string& text) const {
    PangoLayout* layout = createTextLayout(cr_, text, 24, false);
    int glyphs = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        if (PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter)) {
            glyphs += run->glyphs->num_glyphs;
        }
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    g_object_unref(layout);
    return glyphs;
}

} // namespace plectaro::desktop
