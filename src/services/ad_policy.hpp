#pragma once

namespace plectaro {

class App;

// When banners and interstitials show.
class AdPolicy {
public:
    explicit AdPolicy(App& app) : app_(app) {}

    // Every tuning choice passes through here; it ends in the way to the fretboard.
    void showPendingInterstitials();
    void AdmobBanVisOn();
    void AdmobBanVisOff();
    void Refresh();

private:
    App& app_;
};

} // namespace plectaro
