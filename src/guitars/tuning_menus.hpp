#pragma once

#include "platform/runtime/event.hpp"

#include <array>

namespace plectaro {

namespace runtime {
class Node;
}
class App;

// Positions 56 and 57: the fifteen tuning buttons. Every choice opens the acoustic neck;
// the Electric and Acoustic in the handlers' names say nothing about the guitar.
class TuningMenus {
public:
    explicit TuningMenus(App& app) : app_(app) {}

    void enterPage1();
    void enterPage2();

    // One handler per button, so that each button can drop exactly its own.
    void Electric(runtime::Event& e);
    void ElectricOpenD(runtime::Event& e);
    void ElectricOpenG(runtime::Event& e);
    void ElectricBEBEBE(runtime::Event& e);
    void ElectricCGCFCE(runtime::Event& e);
    void ElectricOPENC6(runtime::Event& e);
    void AcousticOPENA(runtime::Event& e);
    void ElectricOPENE(runtime::Event& e);
    void ElectricDropD(runtime::Event& e);
    void ElectricDODropD(runtime::Event& e);
    void ElectricDADDAD(runtime::Event& e);
    void ElectricDADGAD(runtime::Event& e);
    void ElectricGGDGAD(runtime::Event& e);
    void ElectricGGDGBD(runtime::Event& e);
    void ElectricBBDGBE(runtime::Event& e);

    using Handler = void (TuningMenus::*)(runtime::Event&);
    static constexpr int kButtonCount = 15;

private:
    void wireButtons(int page);
    void choose(Handler handler);

    App& app_;
    // The control each handler was last attached to: the base button or its variant.
    std::array<runtime::Node*, kButtonCount> wired_{};
};

} // namespace plectaro
