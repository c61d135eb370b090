#pragma once

#include <functional>

namespace plectaro {

class App;

// When banners and interstitials show.
class AdPolicy {
public:
    explicit AdPolicy(App& app) : app_(app) {}

    // Every tuning choice passes through here; it ends, at once or when an advertisement
    // or offer closes, in `reDirectFrets`, the way to the fretboard that the caller hands in
    // (navigation sits above the services).
    void showPendingInterstitials(std::function<void()> reDirectFrets);
    void AdmobBanVisOn();
    void AdmobBanVisOff();
    void Refresh();

private:
    App& app_;
    std::function<void()> reDirectFrets_;
};

} // namespace plectaro
