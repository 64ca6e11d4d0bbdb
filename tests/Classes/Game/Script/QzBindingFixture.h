#pragma once
// Runs scripts in the engine's Lua state with the engine's modules and the "qz" bindings
// registered, on top of the fixture Base, and keeps what reaches the exception handler.
// Time moves only through step().

#include <string>
#include <vector>

#include "Game/Script/QzLuaBindings.h"
#include "pf/lua/LuaEngine.h"
#include "platform/FrameFixture.h"

template <class Base>
class QzScriptFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        pf::lua::registerEngineModules(state());
        register_all_qz_custom(state());
        engine()->setExceptionHandler(
            [this](const std::string& message, const std::string&) { errors_.push_back(message); });
    }
    void TearDown() override {
        engine()->setExceptionHandler(nullptr);
        run("collectgarbage()");
        Base::TearDown();
    }

    static pf::lua::LuaEngine* engine() { return pf::lua::LuaEngine::getInstance(); }
    static lua_State* state() { return engine()->getLuaStack()->getLuaState(); }
    // Runs `code` in the full state: the engine's result code.
    static int run(const std::string& code) { return engine()->executeString(code, "test"); }
    // The message of the error `code` raises, or "" when it runs through.
    std::string errorOf(const std::string& code) {
        errors_.clear();
        return run(code) == 0 || errors_.empty() ? "" : errors_.back();
    }

    std::vector<std::string> errors_;
};

using QzBindingFixture = QzScriptFixture<pf::test::FrameFixture>;
