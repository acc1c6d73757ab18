// The HUD band as a 540 x 960 phone shows it, drawn offscreen through the real renderer: one
// compact band at the top whose every entry keeps its text inside its own box at any cash from 0
// to six figures, one cash counter the settings never cover, and the world's signs the player
// must read at the start below the band. The pictures are kept in the test's folder, their paths
// printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/PictureWorld.h"
#include "ui/InventoryUIItemDisplayer.h"
#include "ui/StartPanel.h"

namespace holdout::testing {
namespace {

/// One entry of the band: its box and the text that must stay inside it (none for the gear).
struct Entry {
    std::string box;
    std::string text;
};

class HudPicture : public PictureWorld {
protected:
    void SetUp() override {
        PictureWorld::SetUp();
        RenderOffscreen();
        Start("Camp");
    }
    Rect ScreenRectOf(const std::string& path) const {
        const auto* rect = Get<RectTransform>(path);
        EXPECT_NE(rect, nullptr) << path;
        return rect ? rect->ScreenRect() : Rect{};
    }
    static bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
        return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
               inner.x + inner.width <= outer.x + outer.width + slack &&
               inner.y + inner.height <= outer.y + outer.height + slack;
    }
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    /// The text as drawn, in screen pixels: its unwrapped extent in its rect's scale.
    float DrawnWidth(const std::string& path) const {
        const auto* text = Get<Text>(path);
        const auto* rect = Get<RectTransform>(path);
        if (!text || !rect || rect->GetRect().width <= 0.f) return 1e9f;
        return text->PreferredSize().x * rect->ScreenRect().width / rect->GetRect().width;
    }
    /// Each entry's text fits its rect and the rect lies inside the entry's box, the box on the screen.
    void ExpectEveryEntryInItsBox(const std::vector<Entry>& entries, const std::string& when) {
        const Rect screen{0.f, 0.f, static_cast<float>(Width()), static_cast<float>(Height())};
        for (const Entry& e : entries) {
            const Rect box = ScreenRectOf(e.box);
            EXPECT_TRUE(Inside(box, screen)) << when << ": " << e.box << " leaves the screen";
            if (e.text.empty()) continue;
            const Rect text = ScreenRectOf(e.text);
            EXPECT_TRUE(Inside(text, box)) << when << ": " << e.text << " sticks out of " << e.box;
            EXPECT_LE(DrawnWidth(e.text), text.width + 0.5f)
                << when << ": \"" << Get<Text>(e.text)->GetText() << "\" is wider than its box";
        }
        for (size_t i = 0; i < entries.size(); ++i)
            for (size_t j = i + 1; j < entries.size(); ++j)
                EXPECT_FALSE(Overlap(ScreenRectOf(entries[i].box), ScreenRectOf(entries[j].box)))
                    << when << ": " << entries[i].box << " overlaps " << entries[j].box;
    }
    void SetCash(int amount) {
        const int held = Carried("Cash");
        if (held < amount) Give("Cash", amount - held);
        if (held > amount) Inventory()->Remove("Cash", held - amount, nullptr);
        RunFor(0.6f);  // the counter's bounce is over
    }
    /// The band's last row ends here (screen pixels from the bottom).
    float BandBottom() const {
        float bottom = static_cast<float>(Height());
        for (const char* path : {"Hud/LevelDisplay", "Hud/CapacityDisplay", "Hud/CashDisplay",
                                 "Hud/InventoryBar", "Hud/GamePlay/Content/Gear", "Hud/TaskPanel/Info"})
            bottom = std::min(bottom, ScreenRectOf(path).y);
        return bottom;
    }
};

TEST_F(HudPicture, EveryEntryKeepsItsTextInsideItsOwnBoxFromNoCashToSixFigures) {
    if (!GetGame().GetRenderer()) GTEST_SKIP() << "no offscreen context on this machine";
    Get<StartPanel>("Hud/Start")->TapToStart();
    RunFor(1.5f);  // the task card has slid in
    const std::string wood = "Hud/InventoryBar/" + Find("Hud/InventoryBar")->GetChild(0)->Name();
    const std::vector<Entry> band = {
        {"Hud/LevelDisplay", "Hud/LevelDisplay/Icon/Level"},
        {"Hud/CapacityDisplay", "Hud/CapacityDisplay/Amount"},
        {"Hud/CashDisplay", "Hud/CashDisplay/Amount"},
        {wood, wood + "/Value"},
        {"Hud/TaskPanel/Info/Content", "Hud/TaskPanel/Info/Content/Text"},
        {"Hud/GamePlay/Content/Gear", ""},
    };

    std::vector<uint8_t> noCash;
    for (const int cash : {0, 1000, 123456}) {
        SetCash(cash);
        const std::string name = "hud-cash-" + std::to_string(cash) + ".png";
        TakePicture(name);
        if (HasFatalFailure()) return;
        ExpectEveryEntryInItsBox(band, name);
        if (cash == 0) noCash = Pixels();
    }
    EXPECT_EQ(Get<Text>("Hud/CashDisplay/Amount")->GetText(), "123k");
    // Drawn as laid out: the counter's box now shows other pixels than at no cash, and the gap
    // between it and the gear shows the same as then (the text runs into nothing beside it).
    const Rect cash = ScreenRectOf("Hud/CashDisplay/Amount");
    const Rect gear = ScreenRectOf("Hud/GamePlay/Content/Gear");
    auto differs = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * Width() + x) * 4;
        return ColourDistance({noCash[i], noCash[i + 1], noCash[i + 2]}, Pixel(x, y)) > 40;
    };
    int changedInside = 0, changedBeside = 0;
    for (int y = static_cast<int>(cash.y); y < static_cast<int>(cash.y + cash.height); ++y) {
        for (int x = static_cast<int>(cash.x); x < static_cast<int>(cash.x + cash.width); ++x)
            changedInside += differs(x, y);
        const Rect box = ScreenRectOf("Hud/CashDisplay");
        for (int x = static_cast<int>(box.x + box.width) + 1; x < static_cast<int>(gear.x); ++x)
            changedBeside += differs(x, y);
    }
    EXPECT_GT(changedInside, 40) << "the counter's new figure is drawn";
    EXPECT_EQ(changedBeside, 0) << "the figure spills past its box";

    // The settings menu drops below the gear, clear of the cash counter and the inventory bar.
    Find("Hud/GamePlay/Content/Settings/Menu")->SetActive(true);
    Step();
    for (const char* button : {"Vibrate", "Sound", "Mute"}) {
        const Rect r = ScreenRectOf(std::string("Hud/GamePlay/Content/Settings/Menu/") + button);
        EXPECT_FALSE(Overlap(r, ScreenRectOf("Hud/CashDisplay"))) << button << " covers the cash counter";
        EXPECT_FALSE(Overlap(r, ScreenRectOf(wood))) << button << " covers the inventory bar";
    }
    // One cash counter: the bar has no entry of its own for cash.
    for (const auto& child : Find("Hud/InventoryBar")->Children()) {
        const auto* entry = child->GetComponent<InventoryUIItemDisplayer>();
        if (entry && child->ActiveSelf()) {
            EXPECT_NE(entry->InventoryItem()->ItemName(), "Cash");
        }
    }
    // A compact band: a fifth of the screen at most.
    EXPECT_GT(BandBottom(), Height() * 0.8f);
}

TEST_F(HudPicture, AtTheStartWhatThePlayerMustReadOfTheWorldLiesBelowTheBandAndInThePicture) {
    if (!GetGame().GetRenderer()) GTEST_SKIP() << "no offscreen context on this machine";
    Get<StartPanel>("Hud/Start")->TapToStart();
    RunFor(1.5f);
    TakePicture("hud-start.png");
    if (HasFatalFailure()) return;
    const float bottom = BandBottom();
    // Signs and counts whole in the picture; the stations' pads at least in it.
    const std::pair<const char*, float> marks[] = {{"Woodlot/UnlockArea/Objects/Requested/Panel", 24.f},
                                                   {"Shelter/Display", 24.f},
                                                   {"Factory1/FillStation/Sign", 24.f},
                                                   {"Factory1/ProductStation/Sign", 24.f},
                                                   {"Factory1/Labels/Capacity", 24.f},
                                                   {"Factory1/Labels/Products", 24.f},
                                                   {"Factory1/FillStation", 4.f},
                                                   {"Factory1/ProductStation", 4.f}};
    for (const auto& [path, margin] : marks) {
        Node* node = Find(path);
        ASSERT_NE(node, nullptr) << path;
        const Vec3 s = OnScreen(node->Position());
        EXPECT_GT(s.z, 0.f) << path;
        EXPECT_LT(s.y, bottom - 10.f) << path << " sits under the HUD band";
        EXPECT_GT(s.x, margin) << path << " is cut at the left edge";
        EXPECT_LT(s.x, Width() - margin) << path << " is cut at the right edge";
    }
    // The wood station's sign is not covered by the shelter's panel: it projects outside the
    // panel's corners.
    glm::vec3 corners[4];
    Get<RectTransform>("Shelter/Display/Panel")->GetWorldCorners(corners);
    Rect panel{1e9f, 1e9f, 0.f, 0.f};
    glm::vec2 high{-1e9f};
    for (const glm::vec3& c : corners) {
        const Vec3 s = OnScreen(c);
        panel.x = std::min(panel.x, s.x);
        panel.y = std::min(panel.y, s.y);
        high = glm::max(high, glm::vec2(s.x, s.y));
    }
    panel.width = high.x - panel.x;
    panel.height = high.y - panel.y;
    for (const float dx : {-0.6f, 0.f, 0.6f}) {
        const Vec3 s = OnScreen(Find("Factory1/FillStation/Sign")->Position() + Vec3(dx, 0.f, 0.f));
        EXPECT_FALSE(panel.Contains({s.x, s.y}))
            << "the WOOD sign at " << s.x << "," << s.y << " is under the shelter's panel";
    }
}

}  // namespace
}  // namespace holdout::testing
