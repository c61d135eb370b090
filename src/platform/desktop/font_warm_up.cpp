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
constexpr double kSampleSize = 24;

// Lays the text out in map at `size` stage units, `scale` pixels each, as drawing does.
void layOut(PangoFontMap* map, const char* text, runtime::TextFont font, double scale) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    PangoLayout* layout = createTextLayout(cr, text, font.size, font.bold, map);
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

FontWarmUp::FontWarmUp(const std::string& languageCode, runtime::OpeningFonts fonts,
                       std::optional<double> windowScale)
    : scale_(windowScale) {
    useFontLanguage(languageCode);
    worker_ = std::thread([this, script = scriptSample(languageCode), fonts = std::move(fonts)] {
        warm(script, fonts);
    });
}

void FontWarmUp::warm(const char* script, const runtime::OpeningFonts& fonts) {
    PangoFontMap* map = pango_cairo_font_map_new();
    for (bool bold : {false, true}) {
        layOut(map, kLatinSample, {kSampleSize, bold}, 1);
        layOut(map, script, {kSampleSize, bold}, 1);
    }
    // The fields the app's start measures are built empty, and an empty text asks for its
    // font without a language, another match than a text's. The looks' texts are the app's
    // name and English lines: Latin letters in any language.
    for (runtime::TextFont font : fonts.measured) {
        layOut(map, "", font, 1);
    }
    for (runtime::TextFont font : fonts.drawn) {
        layOut(map, kLatinSample, font, 1);
    }
    std::optional<double> scale;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return scale_.has_value() || taking_; });
        scale = scale_;
    }
    if (scale && *scale != 1) {
        for (runtime::TextFont font : fonts.drawn) {
            layOut(map, kLatinSample, font, *scale);
        }
    }
    map_ = map;
}

void FontWarmUp::atScale(double windowScale) {
    {
        std::lock_guard lock(mutex_);
        if (scale_ || taking_) {
            return;
        }
        scale_ = windowScale;
    }
    changed_.notify_one();
}

FontWarmUp::~FontWarmUp() {
    finish();
    if (map_ != nullptr) {
        g_object_unref(map_);
    }
}

void FontWarmUp::finish() {
    if (!worker_.joinable()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        taking_ = true;
    }
    changed_.notify_one();
    worker_.join();
}

PangoFontMap* FontWarmUp::take() {
    finish();
    return map_ != nullptr ? PANGO_FONT_MAP(g_object_ref(map_)) : nullptr;
}

} // namespace plectaro::desktop
