#pragma once

#include <string_view>

namespace plectaro {

namespace runtime {
class Node;
}
class App;

// The interface language at run time: remaps, and the per-language copies of controls.
class Localisation {
public:
    explicit Localisation(App& app) : app_(app) {}

    // At each home entry, before the first table lookup.
    void remapLanguage();
    // The control to use in place of `base` for the current language: its variant is
    // shown and the base hidden, or the base stays when the language has no variant.
    runtime::Node& variantSwitch(runtime::Node& parent, std::string_view base, bool underscore);
    // The Hindi picture rule for a text drawn as a picture in Hindi (the home screen's
    // title, about and help buttons, the about screen's credits): the control to use.
    runtime::Node& hindiSwitch(runtime::Node& parent, std::string_view base);
    // The about screen's credits: the text field, or in Hindi its picture.
    runtime::Node& aboutCredits();

private:
    App& app_;
};

} // namespace plectaro
