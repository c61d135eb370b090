/*
 * Opens a web address in the browser, or quietly does nothing when the platform has none.
 */
#include "services/store_pages.hpp"

#include "core/app.hpp"
#include "platform/services/browser.hpp"

namespace plectaro {

void openStorePage(App& app, const std::string& url) {
    if (app.platform.browser == nullptr || !services::isWebAddress(url)) {
        return;
    }
    app.platform.browser->open(url);
}

} // namespace plectaro
