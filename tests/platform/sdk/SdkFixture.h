// A headless engine with the simulated services, a private data folder and a fixed UTC clock.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/app/App.h"
#include "platform/sdk/SdkSystem.h"
#include "support/Harness.h"

namespace test {

class SdkTest : public ::testing::Test {
protected:
    SdkTest() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dataDir_ = std::filesystem::temp_directory_path() / ("sdk_test_" + name);
        std::filesystem::remove_all(dataDir_);
        engine::App::SetDataDir(dataDir_);
        sdk.SetManualUtc(1'700'000'000'000);
    }
    ~SdkTest() override {
        engine::App::ResetForTests();
        std::filesystem::remove_all(dataDir_);
    }

    Harness harness;
    engine::SdkSystem& sdk = harness.engine().System<engine::SdkSystem>();
    std::filesystem::path dataDir_;
};

}  // namespace test
