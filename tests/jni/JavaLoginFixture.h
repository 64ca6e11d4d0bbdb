#pragma once
// Fixture for logins against the Java stand-in: the login fixture's loopback server and
// fresh login sequence, the level table loaded (the login reply's experience is ranked with
// it), the stand-in's calls, answers and reactions forgotten, and the bonus script and the
// share pictures already current, so a login completes once "login" has been answered.

#include <string>

#include "Classes/Manager/LoginFixture.h"
#include "Model/Config/UpgradeConfigMgr.h"
#include "pf/jni/JavaStandIn.h"

class JavaLoginFixture : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        ASSERT_TRUE(GetUpgradeConfigMgr()->init());
        pf::jni::JavaStandIn::reset();
        pf::FileUtils::getInstance()->writeStringToFile("9", versionFile());
        server_.setReply(commandPath("enterbonusversion"), versionReply("9"));
        for (const char* name : {"DICEBONUS", "BONUSGAME", "LEVELUP"})
            server_.setReply(std::string("/game/file/") + name + ".png", png(name));
    }
    void TearDown() override {
        pf::jni::JavaStandIn::reset();
        LoginFixture::TearDown();
    }
};
