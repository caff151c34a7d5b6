// BoosterFixture: a fresh game process in the play scene with a chosen booster selection and
// inventory, entered through the menu as a player would (so the save object exists).
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "boosters/BoosterMainPlaySceneController.h"
#include "core/EventManager.h"
#include "core/SaveAndLoad.h"
#include "platform/storage/File.h"
#include "platform/storage/Json.h"
#include "support/GameHarness.h"

namespace test {

class BoosterTest : public testing::Test {
protected:
    /// Menu, then the play scene with the given save values; runs its first frame.
    game::BoosterMainPlaySceneController& EnterPlay(std::vector<int> selection,
                                                    std::vector<int> inventory = {}) {
        harness.LoadScene("Menu Scene");
        save = game::SaveAndLoad::instance();
        save->gunSaveClass.selectedBoosterList = std::move(selection);
        if (!inventory.empty()) save->gunSaveClass.boosterInventory_Amount = std::move(inventory);
        harness.engine().LoadSceneNow("Main Play Scene");
        harness.Frame();
        bar = game::BoosterMainPlaySceneController::instance();
        EXPECT_NE(bar, nullptr);
        return *bar;
    }
    /// The inventory as written in the save file.
    std::vector<int> SavedInventory() {
        std::optional<std::string> text = engine::ReadFile(process.SavePath());
        EXPECT_TRUE(text.has_value());
        engine::Json json = engine::ParseJson(text.value_or("{}")).value_or(engine::Json::object());
        return json.value("boosterInventory_Amount", std::vector<int>{});
    }
    static int Raised(game::PlaySceneEvent event) { return game::EventManager::RaisedCount(event); }

    GameProcess process;
    Harness harness{GameOptions()};
    game::SaveAndLoad* save = nullptr;
    game::BoosterMainPlaySceneController* bar = nullptr;
};

}  // namespace test
