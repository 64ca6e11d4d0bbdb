#pragma once
// Shared set-up of the table tests: no table kept from an earlier test, a temporary folder
// searched before the packaged resources, the log emptied, and checks for the
// failed-assertion lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GameCaches.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "support/TestEnvironment.h"

class ConfigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameCaches();
        saved_ = pf::FileUtils::getInstance()->getSearchPaths();
        pf::FileUtils::getInstance()->addSearchPath(dir_.path(), true);
        pf::LogRecorder::clear();
    }
    void TearDown() override { pf::FileUtils::getInstance()->setSearchPaths(saved_); }

    // Writes a table file under the temporary folder (found before res/).
    void write(const std::string& relative, const std::string& content) {
        dir_.write(relative, content);
        pf::FileUtils::getInstance()->clearFullPathCache();
    }

    // Whether a failed assertion with exactly `message` was logged from `function`.
    static bool asserted(const std::string& function, const std::string& message) {
        bool sawMessage = false;
        bool sawFunction = false;
        for (const std::string& line : pf::LogRecorder::lines()) {
            if (line == "Assert failed: " + message) sawMessage = true;
            if (line.rfind("E/assert: ", 0) == 0 &&
                line.find(" function:" + function + " ") != std::string::npos) {
                sawFunction = true;
            }
        }
        return sawMessage && sawFunction;
    }
    static bool anyAssertion() { return pf::LogRecorder::contains("Assert failed:"); }
    static bool logged(const std::string& text) { return pf::LogRecorder::contains(text); }

    pf::test::TempDir dir_;
    std::vector<std::string> saved_;
};
