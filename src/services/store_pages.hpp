#pragma once

#include <string>

namespace plectaro {

class App;

// Hands a store or web address to the system browser, in a new window, without waiting for
// the result. Only an http(s) address ever reaches the platform: an empty address (a house
// ad touched before any address was set) or any other scheme stops here.
void openStorePage(App& app, const std::string& url);

} // namespace plectaro
