#pragma once

#include "platform/runtime/text_field.hpp"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <string>
#include <string_view>

namespace plectaro::desktop {

// The families a layout asks for; Pango falls back along the list glyph by glyph. Latin,
// Cyrillic and Greek come from Noto Sans, Hindi from the Devanagari face.
// Japanese, Chinese and Korean: everything Noto Sans lacks, arrows and punctuation too, from
// the CJK face, so that they match the letters around them.
inline constexpr const char* kCjkFontFamilies =
    "Noto Sans, Noto Sans CJK JP, Noto Sans Devanagari, sans";
// Every other language: the few symbols Noto Sans lacks (arrows, triangles, notes) come from
// DejaVu Sans, for the CJK face is megabytes these languages have no letters in; it stays
// last, for a Chinese character the other faces cannot show.
inline constexpr const char* kFontFamilies =
    "Noto Sans, Noto Sans Devanagari, DejaVu Sans, Noto Sans CJK JP, sans";

// The families for a language code ("ja", "pt_BR"): its first two letters decide.
const char* fontFamiliesFor(std::string_view languageCode);
// Every later layout, on every thread, asks for the families of this language; until then,
// those of English. The app's language holds for its whole run: set it before text is laid
// out.
void useFontLanguage(std::string_view languageCode);
// The families layouts ask for now.
const char* currentFontFamilies();

// The empty border a text field keeps around its text, in stage units, as the phone
// runtime's text fields do.
inline constexpr double kTextGutter = 2;

// A layout for app text drawn through cr: font size in cr's user units (stage units once the
// stage scale is on cr). Hinting never moves glyph advances, so a text measured at one scale
// is exactly as wide, scaled, at any other: auto-size and drawing agree.
// The font map is the app's (see useFontMap) unless one is given.
PangoLayout* createTextLayout(cairo_t* cr, const std::string& text, double fontSize, bool bold,
                              PangoFontMap* map = nullptr);

// The font map every later layout of this thread uses, holding a reference; null goes back
// to Pango's default map.
void useFontMap(PangoFontMap* map);
// The font map layouts of this thread use now.
PangoFontMap* currentFontMap();

// The layout's logical box in user units: where its lines start and how much room they take.
struct TextBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};
TextBox logicalBox(PangoLayout* layout);

// Aligns every line of a multi-line layout within the layout's own width, without wrapping.
void alignLines(PangoLayout* layout, runtime::TextField::Align align);

// Measures with Pango, so that text fields size themselves to what the renderer draws.
// Same answer at any scale: the measure is in stage units.
class PangoTextMetrics : public runtime::TextMetrics {
public:
    PangoTextMetrics();
    ~PangoTextMetrics() override;
    PangoTextMetrics(const PangoTextMetrics&) = delete;
    PangoTextMetrics& operator=(const PangoTextMetrics&) = delete;

    // The auto-size box: the text's logical size plus the gutter on every side.
    runtime::Point measure(const std::string& text, double fontSize, bool bold) const override;
    // The text alone, as a layout would place it.
    TextBox textBox(const std::string& text, double fontSize, bool bold) const;
    // The text's logical box, as textBox gives it, and where the text paints relative to
    // that box's top left: the logical box and the ink together, for glyphs that reach out
    // of it (a Devanagari vowel sign before its consonant, an overhanging italic). One
    // layout for both.
    struct Painted {
        TextBox logical;
        TextBox paint;
    };
    Painted paintBox(const std::string& text, double fontSize, bool bold) const;
    // Characters no installed font could show (drawn as boxes); 0 when every script shaped.
    int unknownGlyphs(const std::string& text) const;
    // Glyphs after shaping; fewer than code points where a script joins letters.
    int glyphCount(const std::string& text) const;

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

} // namespace plectaro::desktop
