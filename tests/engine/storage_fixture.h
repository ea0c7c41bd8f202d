/*
 * Gives each test deriving from the fixture its own empty folder in dir, created before the test
 * body runs and named after the running test.
 */
#pragma once
// A fresh folder for each storage test (files, preferences, resources), removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("letterloom_engine_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that died before TearDown left under the same name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};
