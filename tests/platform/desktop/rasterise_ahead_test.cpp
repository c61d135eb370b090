#include "platform/desktop/filled_shape.hpp"
#include "platform/desktop/frame_difference.hpp"
#include "platform/desktop/rasterise_ahead.hpp"
#include "platform/desktop/renderer.hpp"
#include "platform/runtime/clip.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/text_field.hpp"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace plectaro::desktop {
namespace {

using runtime::Shape;

using testing::filled;

runtime::Node& place(runtime::Node& parent, const char* name, double x, double y, double w,
                     double h, std::vector<Shape> shapes) {
    auto& node = parent.add<runtime::Node>(name);
    node.x = x;
    node.y = y;
    node.width = w;
    node.height = h;
    auto look = std::make_shared<runtime::Look>();
    look->shapes = std::move(shapes);
    node.look = std::move(look);
    return node;
}

runtime::TextField& caption(runtime::Node& parent, const char* name, const char* text, double y) {
    auto& field = parent.add<runtime::TextField>(name);
    field.x = 40;
    field.y = y;
    field.width = 400;
    field.height = 60;
    field.fontSize = 30;
    field.color = 0xFFFFFF;
    field.setText(text);
    return field;
}

std::uint64_t rasterised(const RenderStats& s) {
    return s.looksRasterised + s.tilesRasterised + s.textsRasterised;
}

constexpr int kFirst = 1;
constexpr int kSecond = 2;

// Two screens on their own layers: the first shows a panel; the second a big backdrop cut
// in tiles, a round badge, a caption, and a badge its layer holds hidden. A
// shell button in the overlay shows only on the second.
class AheadTest : public ::testing::Test {
protected:
    AheadTest() : runtime(3), renderer(settings()) {
        renderer.resize(540, 960);
        runtime::Node& screens = runtime.stage().screens();
        first = &screens.add<runtime::Node>("first");
        second = &screens.add<runtime::Node>("second");
        place(*first, "panel", 20, 20, 600, 200,
              {filled(Shape::Kind::RoundRect, 0, 0, 600, 200, 0x3366AA)});
        Shape ring = filled(Shape::Kind::Ellipse, 0, 0, 640, 1136, 0x884422);
        ring.stroke = {0xFFFFFF, 1.0};
        ring.strokeWidth = 6;
        place(*second, "backdrop", 0, 0, 640, 1136, {ring});
        place(*second, "badge", 200, 300, 120, 120,
              {filled(Shape::Kind::Ellipse, 0, 0, 120, 120, 0x22CC44)});
        caption(*second, "title", "Standard Tuning", 500);
        place(*second, "hiddenBadge", 300, 700, 90, 90,
              {filled(Shape::Kind::Ellipse, 0, 0, 90, 90, 0xCC2244)})
            .visible = false;
        button = &place(runtime.stage().overlay(), "menuButton", 20, 1000, 200, 80,
                        {filled(Shape::Kind::RoundRect, 0, 0, 200, 80, 0xDDAA33)});
        button->visible = false;
        second->visible = false;
        runtime.sequence().addLayer(kFirst, first);
        runtime.sequence().addLayer(kSecond, second);
        runtime.sequence().gotoAndStop(kFirst);
        runtime.stage().setTextMetrics(&renderer.textMetrics());
    }
    ~AheadTest() override { runtime.stage().setTextMetrics(nullptr); }

    static RendererSettings settings() {
        RendererSettings s;
        s.tileSide = 256;
        s.cacheBudgetBytes = 64u << 20;
        // Every look an image, each standing for one of many shapes: these tests count what
        // is got ready. CutLooks draws the simple ones straight, as the app does.
        s.mostShapesDrawnStraight = 0;
        return s;
    }

    // What entering the second screen does to the stage.
    void enterSecond() {
        runtime.sequence().gotoAndStop(kSecond);
        button->visible = true;
    }

    // Frames until the worker is done and its images are in the cache.
    void settle(RasteriseAhead& ahead) { settle(ahead, renderer); }
    void settle(RasteriseAhead& ahead, Renderer& drawing) {
        for (int i = 0; i < 200 && !ahead.settled(); ++i) {
            drawing.render(runtime.stage());
            ahead.afterFrame();
            ahead.finish();
        }
        drawing.render(runtime.stage());
        ahead.afterFrame();
    }

    // A renderer with an empty cache, on the first screen with the button hidden, as a run
    // starts; the stage measures with it.
    std::unique_ptr<Renderer> freshOnTheFirstScreen() {
        auto fresh = std::make_unique<Renderer>(settings());
        fresh->resize(540, 960);
        runtime.stage().setTextMetrics(&fresh->textMetrics());
        runtime.sequence().gotoAndStop(kFirst);
        button->visible = false;
        return fresh;
    }

    runtime::Runtime runtime;
    Renderer renderer;
    runtime::Node* first = nullptr;
    runtime::Node* second = nullptr;
    runtime::Node* button = nullptr;
};

TEST_F(AheadTest, MissingImagesListWhatAFrameWouldRasteriseAndDrawNothing) {
    runtime.sequence().gotoAndStop(kSecond);
    const RenderStats before = renderer.stats();
    std::vector<RasterTask> tasks = renderer.missingImages(runtime.stage(), 64u << 20);
    // The backdrop's tiles, the badge and the caption; nothing hidden, nothing drawn.
    std::size_t texts = 0, tiles = 0, looks = 0;
    for (const RasterTask& task : tasks) {
        if (std::holds_alternative<TextKey>(task.key)) {
            ++texts;
        } else {
            ++(std::get<LookKey>(task.key).tile >= 0 ? tiles : looks);
        }
    }
    EXPECT_EQ(texts, 1u);
    EXPECT_EQ(looks, 1u);
    EXPECT_GT(tiles, 4u);
    EXPECT_TRUE(std::holds_alternative<TextKey>(tasks.front().key)) << "texts come first";
    EXPECT_EQ(renderer.stats().framesDrawn, before.framesDrawn);
    EXPECT_EQ(rasterised(renderer.stats()), rasterised(before));
    EXPECT_EQ(renderer.stats().cachedImages, 0u);
    // A frame of the same stage still rasterises all of it itself.
    renderer.render(runtime.stage());
    EXPECT_EQ(rasterised(renderer.stats()), tasks.size());
}

TEST_F(AheadTest, AdoptedImagesAreReusedAndShowTheSamePixels) {
    runtime.sequence().gotoAndStop(kSecond);
    std::vector<RasterTask> tasks = renderer.missingImages(runtime.stage(), 64u << 20);
    ASSERT_FALSE(tasks.empty());
    // As the app does it: looks on a worker, texts here, with this thread's fonts.
    std::thread worker([&tasks] {
        for (RasterTask& task : tasks) {
            if (!std::holds_alternative<TextKey>(task.key)) {
                task.run();
            }
        }
    });
    worker.join();
    for (RasterTask& task : tasks) {
        if (std::holds_alternative<TextKey>(task.key)) {
            task.run();
        }
    }
    EXPECT_EQ(renderer.adoptImages(tasks), tasks.size());
    EXPECT_EQ(renderer.stats().imagesPrepared, tasks.size());
    renderer.render(runtime.stage());
    EXPECT_EQ(rasterised(renderer.stats()), 0u) << "a prepared image was rasterised again";

    Renderer reference(settings());
    reference.resize(540, 960);
    reference.render(runtime.stage());
    ASSERT_GT(rasterised(reference.stats()), 0u);
    EXPECT_EQ(testing::frameDifference(renderer, reference, 540, 960).pixels, 0);
}

TEST_F(AheadTest, AnImageAFrameRasterisedMeanwhileIsLetGo) {
    runtime.sequence().gotoAndStop(kSecond);
    std::vector<RasterTask> tasks = renderer.missingImages(runtime.stage(), 64u << 20);
    for (RasterTask& task : tasks) {
        task.run();
    }
    renderer.render(runtime.stage());
    const std::size_t images = renderer.stats().cachedImages;
    EXPECT_EQ(renderer.adoptImages(tasks), 0u);
    renderer.render(runtime.stage());
    EXPECT_EQ(renderer.stats().cachedImages, images);
}

// Images got ready for a screen stay when the user goes there, and go at the collection
// point when the user goes elsewhere: they do not sit in the cache beside the next screen's.
TEST_F(AheadTest, WhatWasGotReadyGoesAtTheCollectionPointUnlessItsScreenIsEntered) {
    struct Case {
        const char* what;
        bool enter;
    };
    const Case kCases[] = {{"the user goes to the screen got ready", true},
                           {"the user stays where it was", false}};
    for (const Case& c : kCases) {
        const std::unique_ptr<Renderer> owned = freshOnTheFirstScreen();
        Renderer& fresh = *owned;
        fresh.render(runtime.stage());
        const std::size_t firstImages = fresh.stats().cachedImages;
        // The second screen's images, got ready while the first shows.
        runtime.sequence().gotoAndStop(kSecond);
        std::vector<RasterTask> tasks = fresh.missingImages(runtime.stage(), 64u << 20);
        runtime.sequence().gotoAndStop(kFirst);
        for (RasterTask& task : tasks) {
            task.run();
        }
        ASSERT_EQ(fresh.adoptImages(tasks), tasks.size()) << c.what;
        fresh.render(runtime.stage());
        ASSERT_EQ(fresh.stats().cachedImages, firstImages + tasks.size()) << c.what;
        fresh.dropUnseen();
        if (c.enter) {
            runtime.sequence().gotoAndStop(kSecond);
        }
        const RenderStats before = fresh.stats();
        fresh.render(runtime.stage());
        if (c.enter) {
            EXPECT_EQ(rasterised(fresh.stats()), rasterised(before)) << c.what;
            EXPECT_GE(fresh.stats().cachedImages, tasks.size()) << c.what;
        } else {
            EXPECT_EQ(fresh.stats().cachedImages, firstImages) << c.what;
        }
        fresh.render(runtime.stage());
        if (!c.enter) {
            // Going there later still draws all of it.
            runtime.sequence().gotoAndStop(kSecond);
            fresh.render(runtime.stage());
            EXPECT_EQ(rasterised(fresh.stats()), rasterised(before) + tasks.size()) << c.what;
        }
    }
    runtime.stage().setTextMetrics(&renderer.textMetrics());
}

TEST_F(AheadTest, TheRoomBoundsWhatIsListed) {
    runtime.sequence().gotoAndStop(kSecond);
    std::size_t all = 0;
    const std::size_t missing = renderer.missingImages(runtime.stage(), 64u << 20).size();
    for (const RasterTask& task : renderer.missingImages(runtime.stage(), 64u << 20)) {
        all += task.bytes();
    }
    EXPECT_EQ(renderer.stats().imagesLeftOut, 0u) << "all of it had room";
    const std::size_t room = all / 3;
    std::size_t listed = 0;
    std::vector<RasterTask> some = renderer.missingImages(runtime.stage(), room);
    for (const RasterTask& task : some) {
        listed += task.bytes();
    }
    EXPECT_GT(listed, 0u);
    EXPECT_LE(listed, room);
    // What had no room is counted, so that a measure can tell a cache too small for it.
    EXPECT_EQ(renderer.stats().imagesLeftOut, missing - some.size());
}

TEST_F(AheadTest, TheScreenOneTapAwayIsReadyBeforeItIsEntered) {
    RasteriseAhead ahead(runtime, renderer);
    renderer.render(runtime.stage());
    const std::uint64_t before = rasterised(renderer.stats());
    ahead.want({services::ScreenAhead{kSecond, {"menuButton"}, {}}});
    settle(ahead);
    EXPECT_EQ(ahead.prepared(), std::vector<int>{kSecond});
    // The stage is as it was: the first screen on show, the rest hidden.
    EXPECT_TRUE(first->visible);
    EXPECT_FALSE(second->visible);
    EXPECT_FALSE(button->visible);
    EXPECT_FALSE(second->find("hiddenBadge")->visible);
    EXPECT_EQ(rasterised(renderer.stats()), before) << "getting ahead drew a frame";
    EXPECT_GT(renderer.stats().imagesPrepared, 0u);

    enterSecond();
    renderer.render(runtime.stage());
    EXPECT_EQ(rasterised(renderer.stats()), before)
        << "the first frame of the screen rasterised what was ready";
    // What a layer holds hidden is not got ready: language variants hide there too, and
    // shaping them would load fonts of scripts the app never shows.
    second->find("hiddenBadge")->visible = true;
    renderer.render(runtime.stage());
    EXPECT_EQ(rasterised(renderer.stats()), before + 1);
}

TEST_F(AheadTest, NothingIsPreparedWhileTheFirstFramesOfAScreenAreDue) {
    RasteriseAhead ahead(runtime, renderer);
    ahead.want({services::ScreenAhead{kSecond, {}, {}}});
    ahead.afterFrame();
    EXPECT_TRUE(ahead.prepared().empty());
    ahead.afterFrame();
    EXPECT_EQ(ahead.prepared(), std::vector<int>{kSecond});
}

TEST_F(AheadTest, OnlyTheRoomTheCacheHasLeftIsUsed) {
    RendererSettings tight = settings();
    // Room for the panel on show and a little more: not for the second screen's backdrop.
    tight.cacheBudgetBytes = 600 * 250 * 4;
    Renderer small(tight);
    small.resize(540, 960);
    RasteriseAhead ahead(runtime, small);
    small.render(runtime.stage());
    const std::uint64_t shown = rasterised(small.stats());
    ahead.want({services::ScreenAhead{kSecond, {}, {}}});
    for (int i = 0; i < 50 && !ahead.settled(); ++i) {
        small.render(runtime.stage());
        ahead.afterFrame();
        ahead.finish();
    }
    small.render(runtime.stage());
    ahead.afterFrame();
    EXPECT_GT(small.stats().imagesPrepared, 0u);
    EXPECT_LE(small.stats().cachedBytes, tight.cacheBudgetBytes);
    // The panel on show stayed cached all along: drawing it again rasterises nothing.
    small.invalidate();
    small.render(runtime.stage());
    EXPECT_EQ(rasterised(small.stats()), shown);
    EXPECT_EQ(small.stats().evictions, 0u);
}

// Entering a screen asks for the screens one tap from it: what was got ready for the screen
// entered shows in its first frame and stays; what was got ready for a screen the user did
// not go to goes with that frame, and is drawn all the same if the user goes there later.
TEST_F(AheadTest, ImagesGotReadyForAScreenNotEnteredGoWithTheNextScreensFirstFrame) {
    struct Case {
        const char* what;
        bool enter;
    };
    const Case kCases[] = {{"the user goes to the screen got ready", true},
                           {"the user goes elsewhere", false}};
    for (const Case& c : kCases) {
        const std::unique_ptr<Renderer> owned = freshOnTheFirstScreen();
        Renderer& fresh = *owned;
        RasteriseAhead ahead(runtime, fresh);
        fresh.render(runtime.stage());
        const std::size_t firstImages = fresh.stats().cachedImages;
        ahead.want({services::ScreenAhead{kSecond, {"menuButton"}, {}}});
        settle(ahead, fresh);
        const std::uint64_t prepared = fresh.stats().imagesPrepared;
        ASSERT_GT(prepared, 0u) << c.what;
        ASSERT_EQ(fresh.stats().cachedImages, firstImages + prepared) << c.what;
        const std::uint64_t before = rasterised(fresh.stats());
        if (c.enter) {
            enterSecond();
        }
        // The screen entered (or the first again) has nothing one tap away.
        ahead.want({});
        fresh.render(runtime.stage());
        if (c.enter) {
            EXPECT_EQ(rasterised(fresh.stats()), before) << c.what;
            EXPECT_EQ(fresh.stats().cachedImages, firstImages + prepared) << c.what;
        } else {
            EXPECT_EQ(fresh.stats().cachedImages, firstImages) << c.what;
            enterSecond();
            fresh.render(runtime.stage());
            EXPECT_EQ(rasterised(fresh.stats()), before + prepared) << c.what;
        }
        // Later frames keep what they show.
        const std::size_t shown = fresh.stats().cachedImages;
        fresh.render(runtime.stage());
        EXPECT_EQ(fresh.stats().cachedImages, shown) << c.what;
    }
    runtime.stage().setTextMetrics(&renderer.textMetrics());
}

TEST_F(AheadTest, AScreenNoLongerOneTapAwayIsDropped) {
    RasteriseAhead ahead(runtime, renderer);
    ahead.want({services::ScreenAhead{kSecond, {}, {}}});
    ahead.want({});
    settle(ahead);
    EXPECT_TRUE(ahead.prepared().empty());
    EXPECT_EQ(renderer.stats().imagesPrepared, 0u);
}

// The app's own settings: a look of a few shapes is filled straight into the frame and needs
// nothing ahead; a look with text among its shapes needs only its letters.
TEST_F(AheadTest, StraightLooksNeedNothingAndACutLookOnlyItsLetters) {
    RendererSettings own = settings();
    own.mostShapesDrawnStraight = RendererSettings{}.mostShapesDrawnStraight;
    Renderer app(own);
    app.resize(540, 960);
    Shape letters = filled(Shape::Kind::Text, 0, 40, 400, 80, 0xFFFFFF);
    letters.text = "Drop D";
    letters.fontSize = 40;
    // More cut looks than the renderer keeps cut, so that it lets go of the first ones'
    // parts while the tasks that read them are still being listed.
    constexpr int kButtons = 600;
    for (int i = 0; i < kButtons; ++i) {
        Shape mark = filled(Shape::Kind::Ellipse, 300 + i * 0.1, 50, 40, 40, 0xCC2244);
        place(*second, "button", 40, 600 + (i % 3) * 150, 400, 140,
              {filled(Shape::Kind::RoundRect, 0, 0, 400, 140, 0x3366AA), letters, mark});
    }
    for (runtime::Node* hidden : {second->find("backdrop"), second->find("badge")}) {
        hidden->visible = false;
    }
    second->find("title")->visible = false;
    runtime.sequence().gotoAndStop(kSecond);
    std::vector<RasterTask> tasks = app.missingImages(runtime.stage(), 64u << 20);
    ASSERT_EQ(tasks.size(), 1u) << "the panels and marks need no image, the letters one";
    const LookKey* key = std::get_if<LookKey>(&tasks.front().key);
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->look.shapes.size(), 1u);
    EXPECT_EQ(key->look.shapes.front().text, "Drop D");
    EXPECT_LT(tasks.front().bytes(), std::size_t{400} * 140 * 4 / 2) << "more than the letters";
    for (RasterTask& task : tasks) {
        task.run();
    }
    EXPECT_EQ(app.adoptImages(tasks), 1u);
    app.render(runtime.stage());
    EXPECT_EQ(rasterised(app.stats()), 0u) << "the first frame rasterised what was ready";

    Renderer reference(settings());
    reference.resize(540, 960);
    reference.render(runtime.stage());
    // Glyph edges of a cut look land within a level or two of the whole look's image.
    EXPECT_LE(testing::frameDifference(app, reference, 540, 960).largest, 2);
}

// A clip that the entry of a screen shows at a picture drawn at random there and then (the
// house banner): every picture is got ready, none of its frames' actions run, and those the
// draw did not pick go with the screen's first frame.
TEST_F(AheadTest, EveryPictureOfAClipDrawnAtRandomIsReadyForTheScreensFirstFrame) {
    constexpr int kPictures = 3;
    auto& picks = runtime.stage().overlay().add<runtime::Clip>("picks", kPictures);
    picks.width = 500;
    picks.height = 90;
    picks.visible = false;
    int actionsRun = 0;
    const char* const kTitles[kPictures] = {"Banjo Notes", "Ukulele Notes", "Violin Notes"};
    for (int n = 1; n <= kPictures; ++n) {
        Shape title = filled(Shape::Kind::Text, 10, 10, 480, 70, 0xFFFFFF);
        title.text = kTitles[n - 1];
        title.fontSize = 36;
        auto look = std::make_shared<runtime::Look>();
        look->shapes = {filled(Shape::Kind::RoundRect, 0, 0, 500, 90, 0x225588), title};
        picks.setFrameLook(n, n, std::move(look));
        picks.addFrameAction(n, [&actionsRun](runtime::Clip&) { ++actionsRun; });
    }
    picks.y = 40;
    // A picture is cut in two images here: its panel and its letters.
    constexpr std::uint64_t kImagesPerPicture = 2;
    struct Case {
        const char* what;
        bool announcedAsDrawnAtRandom;
        int drawn;
        std::uint64_t rasterisedByTheFirstFrame;
    };
    const Case kCases[] = {
        {"announced, the first picture drawn", true, 1, 0},
        {"announced, the second picture drawn", true, 2, 0},
        {"announced, the third picture drawn", true, 3, 0},
        {"only shown, the picture it had drawn", false, 1, 0},
        {"only shown, another picture drawn", false, 3, kImagesPerPicture},
    };
    for (const Case& c : kCases) {
        const std::unique_ptr<Renderer> owned = freshOnTheFirstScreen();
        Renderer& fresh = *owned;
        picks.visible = false;
        picks.gotoAndStop(1);
        actionsRun = 0;
        RasteriseAhead ahead(runtime, fresh);
        fresh.render(runtime.stage());
        services::ScreenAhead screen{kSecond, {"menuButton"}, {}};
        (c.announcedAsDrawnAtRandom ? screen.showsAnyPictureOf : screen.shows)
            .emplace_back("picks");
        ahead.want({screen});
        settle(ahead, fresh);
        EXPECT_FALSE(picks.visible) << c.what;
        EXPECT_EQ(picks.currentFrame(), 1) << c.what;
        EXPECT_EQ(actionsRun, 0) << c.what << ": getting a picture ready ran its frame's actions";

        const std::uint64_t before = rasterised(fresh.stats());
        enterSecond();
        picks.visible = true;
        picks.gotoAndStop(c.drawn);
        ahead.want({});
        fresh.render(runtime.stage());
        EXPECT_EQ(rasterised(fresh.stats()), before + c.rasterisedByTheFirstFrame) << c.what;
        // The pictures not drawn were let go with that frame: showing one now draws it.
        const std::uint64_t shown = rasterised(fresh.stats());
        picks.gotoAndStop(c.drawn == 1 ? 2 : 1);
        fresh.render(runtime.stage());
        EXPECT_EQ(rasterised(fresh.stats()), shown + kImagesPerPicture) << c.what;
    }
    picks.visible = false;
    runtime.stage().setTextMetrics(&renderer.textMetrics());
}

} // namespace
} // namespace plectaro::desktop
