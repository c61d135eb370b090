#include "platform/desktop/font_warm_up.hpp"

#include "platform/desktop/text_layout.hpp"

#include <array>
#include <string_view>

namespace plectaro::desktop {

namespace {

struct ScriptSample {
    std::string_view language;
    const char* text;
};

// Languages whose letters the Latin font does not hold; the rest write in Latin letters.
constexpr std::array kScriptSamples{
    ScriptSample{"ja", "音名あア"}, ScriptSample{"zh", "音名"}, ScriptSample{"ko", "음이름"},
    ScriptSample{"hi", "स्वर नाम"},  ScriptSample{"ru", "Нота"}, ScriptSample{"uk", "Нота"},
    ScriptSample{"ar", "نغمة"},     ScriptSample{"el", "Νότα"},
};

constexpr const char* kLatinSample = "Plectaro 0123 Hz";

void layOut(PangoFontMap* map, const char* text, bool bold) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = createTextLayout(cr, text, 24, bold, map);
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

} // namespace

const char* scriptSample(const std::string& languageCode) {
    const std::string_view code = std::string_view(languageCode).substr(0, 2);
    for (const ScriptSample& sample : kScriptSamples) {
        if (sample.language == code) {
            return sample.text;
        }
    }
    return kLatinSample;
}

FontWarmUp::FontWarmUp(const std::string& languageCode) {
    useFontLanguage(languageCode);
    const char* sample = scriptSample(languageCode);
    worker_ = std::thread([this, sample] {
        PangoFontMap* map = pango_cairo_font_map_new();
        for (bool bold : {false, true}) {
            layOut(map, kLatinSample, bold);
            layOut(map, sample, bold);
        }
        map_ = map;
    });
}

FontWarmUp::~FontWarmUp() {
    if (worker_.joinable()) {
        worker_.join();
    }
    if (map_ != nullptr) {
        g_object_unref(map_);
    }
}

PangoFontMap* FontWarmUp::take() {
    if (worker_.joinable()) {
        worker_.join();
    }
    return map_ != nullptr ? PANGO_FONT_MAP(g_object_ref(map_)) : nullptr;
}

} // namespace plectaro::desktop
