#pragma once

#include <pango/pangocairo.h>
#include <string>
#include <thread>

namespace plectaro::desktop {

// Reading fontconfig's configuration and opening the first fonts takes the first text
// tens of milliseconds, more for a CJK or Devanagari fallback. This does that work on a
// worker while SDL opens the window: it builds a font map of its own, lays out a sample of
// Latin and of the profile language's script in it, and hands the map over, warm.
// First it picks the font families for the language (useFontLanguage), for the whole run.
class FontWarmUp {
public:
    explicit FontWarmUp(const std::string& languageCode);
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // The warmed map, waiting for the worker if it is not done; the caller gets a
    // reference of its own (g_object_unref it).
    PangoFontMap* take();

private:
    std::thread worker_;
    PangoFontMap* map_ = nullptr;
};

// A text sample in the script a language writes in, for loading its fonts early.
const char* scriptSample(const std::string& languageCode);

} // namespace plectaro::desktop
