#pragma once

#include <functional>
#include <memory>
#include <string>

namespace plectaro::services {

// The phone ad network's operations and events, as the app uses them. Events are
// delivered on the runtime's thread.
enum class BannerSize { Smart };
enum class VerticalPlacement { Top, Bottom };
enum class HorizontalPlacement { Left, Center, Right };

// The ad network's error codes that the app tells apart.
namespace ad_errors {
inline constexpr int Internal = 0;
inline constexpr int InvalidRequest = 1;
inline constexpr int Network = 2;
inline constexpr int NoFill = 3;
} // namespace ad_errors

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void load() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool shown() const = 0;
    std::function<void()> onLoaded;
    std::function<void(int errorCode)> onError;
};

class Interstitial {
public:
    virtual ~Interstitial() = default;
    virtual void setUnitId(const std::string& unitId) = 0;
    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    std::function<void()> onLoaded;
    std::function<void(int errorCode)> onError;
    std::function<void()> onClosed;
};

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    virtual void load(const std::string& unitId) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    std::function<void()> onLoaded;
    std::function<void(int errorCode)> onError;
    std::function<void()> onClosed;
    std::function<void()> onReward;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual bool supported() const = 0;
    // "Android" on Android; anything else counts as iOS for the choice of app id.
    virtual std::string implementationName() const = 0;
    virtual void initialise(const std::string& appId) = 0;
    virtual std::unique_ptr<BannerView> createBanner(BannerSize size, const std::string& unitId,
                                                     VerticalPlacement vertical,
                                                     HorizontalPlacement horizontal) = 0;
    virtual bool interstitialsSupported() const = 0;
    virtual std::unique_ptr<Interstitial> createInterstitial(const std::string& unitId) = 0;
    virtual bool rewardedVideosSupported() const = 0;
    virtual std::unique_ptr<RewardedVideo> createRewardedVideo() = 0;
};

// The availability check of the phone's play services.
class PlayServices {
public:
    virtual ~PlayServices() = default;
    static constexpr int Success = 0;
    virtual int availability() const = 0;
    virtual bool isUserResolvableError(int resultCode) const = 0;
    virtual void showErrorDialog(int resultCode) = 0;
};

} // namespace plectaro::services
