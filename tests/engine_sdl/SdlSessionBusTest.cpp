/*
 * Checks that a scoped block fills the session bus variable with its own disabled address only
 * when the variable is unset, and that leaving the scope brings back the earlier state. The
 * fixture works on the real process environment, so it saves the variable before each test and
 * restores it afterwards.
 */
#include "engine/platform/sdl/SdlSessionBus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Sets or unsets the session bus variable for one test and puts it back afterwards.
class SessionBusVariable : public ::testing::Test {
protected:
    static constexpr const char* kName = "DBUS_SESSION_BUS_ADDRESS";
    void SetUp() override {
        const char* old = std::getenv(kName);
        // Unset and set but empty are different states, so TearDown picks setenv or unsetenv by
        // this flag rather than by the text.
        _had = old != nullptr;
        _old = _had ? old : "";
    }
    void TearDown() override {
        if (_had) {
            setenv(kName, _old.c_str(), 1);
        } else {
            unsetenv(kName);
        }
    }
    static std::string current() {
        const char* value = std::getenv(kName);
        return value != nullptr ? value : "(unset)";
    }

private:
    bool _had = false;
    std::string _old;
};

TEST_F(SessionBusVariable, NoBusInTheEnvironmentIsDisabledOnlyWhileTheBlockLives) {
#if !defined(__linux__)
    GTEST_SKIP() << "only D-Bus on Linux autolaunches a bus";
#endif
    unsetenv(kName);
    {
        const engine::ScopedSessionBusAutolaunchBlock block;
        EXPECT_EQ(current(), engine::ScopedSessionBusAutolaunchBlock::kDisabledAddress);
    }
    EXPECT_EQ(current(), "(unset)");
}

TEST_F(SessionBusVariable, ABusNamedInTheEnvironmentIsLeftAlone) {
    setenv(kName, "unix:path=/run/user/1000/bus", 1);
    {
        const engine::ScopedSessionBusAutolaunchBlock block;
        EXPECT_EQ(current(), "unix:path=/run/user/1000/bus");
    }
    EXPECT_EQ(current(), "unix:path=/run/user/1000/bus");
}

}  // namespace
