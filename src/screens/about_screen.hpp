#pragma once

#include "platform/runtime/event.hpp"

namespace plectaro {

class App;

// Position 60: the credits, the facts of the device and the runtime, the edition, the
// network and ad status, and in the stand-alone free edition the upgrade panel.
class AboutScreen {
public:
    explicit AboutScreen(App& app) : app_(app) {}

    void enter();
    // What the entry writes and shows on the screen itself, the shell's controls aside: the
    // credits, the device facts and the upgrade panel. Given to the hidden screen too while
    // it is one tap away, so that they are got ready ahead.
    void fillScreen();
    // A press on the upgrade panel: the paid edition's store page; the app stays here.
    void showUpGradeBtn(runtime::Event& e);

private:
    void writeCredits();
    void writeDeviceFacts();
    void showUpgradePanel();

    App& app_;
};

} // namespace plectaro
