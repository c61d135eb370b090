#pragma once

#include "platform/runtime/text_field.hpp"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <pango/pangocairo.h>
#include <string>
#include <thread>

namespace plectaro::desktop {

// Reading fontconfig's configuration and opening the first fonts takes the first text
// tens of milliseconds, more for a CJK or Devanagari fallback, and every font size Pango
// has not seen costs a fontconfig match of about a millisecond. This does that work on a
// worker while SDL opens the window: it builds a font map of its own, lays out a sample of
// Latin and of the profile language's script in it, in the sizes the app's start measures
// and its first screen draws, and hands the map over, warm. The first frame then starts no
// font loading of its own, which would wait on the dynamic loader while the GL driver
// loads.
// First it picks the font families for the language (useFontLanguage), for the whole run.
class FontWarmUp {
public:
    // windowScale: the stage's scale in the window, if the window's size is known already.
    FontWarmUp(const std::string& languageCode, runtime::OpeningFonts fonts,
               std::optional<double> windowScale);
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // The window's scale once it is known: the drawn fonts are loaded in it too. Only the
    // first scale given counts, and none after take().
    void atScale(double windowScale);
    // The warmed map, waiting for the worker if it is not done; the caller gets a
    // reference of its own (g_object_unref it).
    PangoFontMap* take();

private:
    void warm(const char* script, const runtime::OpeningFonts& fonts);
    // Tells the worker no scale is coming, if none came, and waits for it.
    void finish();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<double> scale_;
    bool taking_ = false;
    PangoFontMap* map_ = nullptr;
    std::thread worker_;
};

// A text sample in the script a language writes in, for loading its fonts early.
const char* scriptSample(const std::string& languageCode);

} // namespace plectaro::desktop
