/*
 * Checks that termination signals are turned into a request the program can poll, and that
 * uninstalling gives back the handler that was there before. Each test runs once per signal.
 * Dispositions belong to the process, so each test saves the one it finds and restores it at the
 * end.
 */
#include "engine/platform/TerminationSignals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

using engine::TerminationSignals;

// The signals that ask the process to end.
class TerminationSignalsTest : public ::testing::TestWithParam<int> {
protected:
    static void recordSignal(int signal) { received = signal; }
    // Static because a signal handler is a plain function without an object, and of this type
    // because a handler may portably write to it.
    inline static volatile std::sig_atomic_t received = 0;
};

TEST_P(TerminationSignalsTest, TheSignalBecomesARequestTakenOnceAndTheOldHandlerComesBack) {
    const int signal = GetParam();
    received = 0;
    // A known handler goes in first, so the later check can recognise it, and so the raise after
    // uninstall does not end the test process as the default action would.
    const auto previous = std::signal(signal, recordSignal);
    ASSERT_NE(previous, SIG_ERR);

    TerminationSignals::install();
    ASSERT_TRUE(TerminationSignals::isInstalled());
    EXPECT_FALSE(TerminationSignals::takeRequest());
    // raise returns only after the handler has run, so the result can be checked at once.
    std::raise(signal);
    EXPECT_EQ(received, 0) << "the old handler is replaced while installed";
    EXPECT_TRUE(TerminationSignals::takeRequest());
    EXPECT_FALSE(TerminationSignals::takeRequest()) << "taking clears the request";

    std::raise(signal);
    TerminationSignals::install();  // installing again clears a pending request
    EXPECT_FALSE(TerminationSignals::takeRequest());

    TerminationSignals::uninstall();
    EXPECT_FALSE(TerminationSignals::isInstalled());
    std::raise(signal);
    EXPECT_EQ(received, signal) << "the old handler is back";
    EXPECT_FALSE(TerminationSignals::takeRequest());
    TerminationSignals::uninstall();  // a second time changes nothing

    std::signal(signal, previous);
}

TEST_P(TerminationSignalsTest, AnIgnoredSignalStaysIgnored) {
    const int signal = GetParam();
    const auto previous = std::signal(signal, SIG_IGN);
    ASSERT_NE(previous, SIG_ERR);
    TerminationSignals::install();
    std::raise(signal);
    EXPECT_FALSE(TerminationSignals::takeRequest());
    TerminationSignals::uninstall();
    // signal returns the handler it replaces, so this one call both checks that SIG_IGN survived
    // and restores the original.
    EXPECT_EQ(std::signal(signal, previous), SIG_IGN);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return param.param == SIGTERM ? "Sigterm" : "Sigint";
                         });

}  // namespace
