// `holdout --check` refuses what a run refuses, templates that only play instantiates (pickups,
// effects, spawned zombies) included: a copy of the shipped assets with one file broken fails the
// check and a run alike, each naming the file and the JSON path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Game.h"
#include "support/GameHarness.h"

namespace holdout::testing {
namespace {
namespace fs = std::filesystem;

class CheckTest : public GameHarness {
protected:
    /// Runs the game on `assets` (a check, or a short headless run); its exit code and what it printed.
    int RunGame(const fs::path& assets, bool check, std::string& printed) {
        Options options;
        options.headless = true;
        options.check = check;
        options.frames = 30;
        options.seed = 1;
        options.assetsDir = assets.string();
        options.saveDir = (TestFolder() / "save").string();
        ::testing::internal::CaptureStderr();
        int code = 0;
        {
            Game game(options);
            code = game.Run();
        }
        printed = ::testing::internal::GetCapturedStderr();
        return code;
    }
};

TEST_F(CheckTest, ATemplateOnlyPlayInstantiatesIsRefusedByTheCheckAsByARun) {
    struct Case {
        const char* name;
        const char* file;  ///< under the assets folder, replaced by `text`
        const char* text;
        const char* where;  ///< the file the error names
        const char* path;   ///< and the JSON path in it
    };
    const Case cases[] = {
        {"a pickup template whose root is no pickup", "templates/pickups/WoodAuto.json",
         R"({ "name": "WoodAuto", "children": [ { "template": "items/Log", "name": "Graphics" } ] })",
         "data/items/Wood.json", "/pickupTemplate"},
        {"a death effect whose pool size is text", "templates/effects/BloodBurst.json",
         R"({ "name": "BloodBurst", "components": [ { "type": "ParticleSystem" }, { "type": "ParticleRenderer" },
              { "type": "ParticlePool", "initialPoolSize": "two", "Particle": {"component": "#ParticleSystem"} } ] })",
         "templates/effects/BloodBurst.json", "/components/2/initialPoolSize"},
        {"a dropped pickup that is a tool", "templates/pickups/StoneTrigger.json",
         R"({ "template": "tools/Axe", "name": "StoneTrigger" })", "data/items/Stone.json",
         "/triggerPickupTemplate"},
    };
    const fs::path shipped = fs::path(HOLDOUT_SOURCE_DIR) / "assets";
    std::string printed;
    ASSERT_EQ(RunGame(shipped, true, printed), 0) << printed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path assets = TestFolder() / "assets";
        fs::remove_all(assets);
        fs::create_directories(assets);
        fs::copy(shipped, assets, fs::copy_options::recursive);
        std::ofstream(assets / c.file, std::ios::trunc) << c.text;
        for (const bool check : {true, false}) {
            SCOPED_TRACE(check ? "--check" : "a run");
            EXPECT_EQ(RunGame(assets, check, printed), 1) << printed;
            EXPECT_NE(printed.find(c.where), std::string::npos) << printed;
            EXPECT_NE(printed.find(c.path), std::string::npos) << printed;
        }
    }
}

// Authored data reads only files that ship with it: a path leaving the assets folder is refused
// with the file and the JSON path, before anything is read from it.
TEST_F(CheckTest, AnAuthoredFilePathOutsideTheAssetsFolderIsRefused) {
    struct Case {
        const char* file;  ///< under the assets folder, replaced by `text`
        const char* text;
        const char* path;  ///< the JSON path the error names
    };
    const Case cases[] = {
        {"data/audio/clips/chop.json", R"({ "type": "AudioClip", "file": "/etc/hostname" })", "/file"},
        {"data/audio/clips/coin.json", R"({ "type": "AudioClip", "file": "audio/../../outside.wav" })",
         "/file"},
        {"data/ui/icons/gear.json", R"({ "type": "Sprite", "texture": "../gear.png", "pixelsPerUnit": 128 })",
         "/texture"},
        {"data/materials/ArrowLine.json",
         R"({ "type": "Material", "shader": "unlitTransparent",
              "properties": { "_MainTex": { "texture": "/tmp/arrow.png" } } })",
         "/properties/_MainTex/texture"},
    };
    const fs::path shipped = fs::path(HOLDOUT_SOURCE_DIR) / "assets";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const fs::path assets = TestFolder() / "assets";
        fs::remove_all(assets);
        fs::create_directories(assets);
        fs::copy(shipped, assets, fs::copy_options::recursive);
        std::ofstream(assets / c.file, std::ios::trunc) << c.text;
        std::string printed;
        EXPECT_EQ(RunGame(assets, true, printed), 1) << printed;
        EXPECT_NE(printed.find(std::string(c.file) + ": " + c.path + ": "), std::string::npos) << printed;
        EXPECT_NE(printed.find("outside the assets folder"), std::string::npos) << printed;
    }
}

}  // namespace
}  // namespace holdout::testing
