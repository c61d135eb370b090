#pragma once

#include "host/shared_host.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/text_field.hpp"

#include <functional>
#include <vector>

namespace plectaro::host {

// The host app's one screen: what it holds for its sub-apps, and the button that opens
// Plectaro. It lives on the host's own runtime, position 1, "hostScreen".
class HostScreen {
public:
    static constexpr char kOpenButton[] = "openPlectaro";
    static constexpr char kStateText[] = "hostState";
    static constexpr char kLabel[] = "hostScreen";

    HostScreen(runtime::Runtime& runtime, SharedHost& host);

    // Pressing the open button.
    std::function<void()> onOpen;
    // Writes the shared state out again; also runs four times a second by itself.
    void refresh();
    // The lines the state text shows now.
    std::vector<std::string> stateLines() const;

    runtime::Node& openButton() { return *openButton_; }

private:
    void onOpenPressed(runtime::Event& e);
    void onRefreshTick(runtime::Event& e);

    runtime::Runtime& runtime_;
    SharedHost& host_;
    runtime::Node* openButton_ = nullptr;
    runtime::TextField* stateText_ = nullptr;
    std::shared_ptr<runtime::Timer> refreshTimer_;
};

} // namespace plectaro::host
