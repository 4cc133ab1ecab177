/*
 * Pins down what happens when listeners change a MultipleCallback while it is calling them. Each
 * table row builds a list with "a", "b" and "c", lets "a" run one change during the first call,
 * and compares the recorded calls of that call and of the next. The recorders write "key:argument"
 * into a shared Calls vector, so both the order and the call an entry belongs to can be read from
 * the text. Two further tests cover destroying the list from inside a listener and replacing a
 * listener while no call is running.
 */
#include "framework/ui/MultipleCallback.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using List = framework::MultipleCallback<int>;
using Calls = std::vector<std::string>;

// Registers a listener under `key` that records "key:argument".
void addRecorder(List& list, Calls& calls, const std::string& key) {
    // The key is copied because the parameter may be gone when the listener runs. The calls are
    // held by reference, so the vector must still exist whenever the list is called.
    list.add(key, [&calls, key](int argument) {
        calls.push_back(key + ":" + std::to_string(argument));
    });
}

// What the first listener ("a") does during the first call, and the calls seen then and in
// the next call. The list starts with "a", "b" and "c", called in key order.
struct DuringCallCase {
    // Also serves as the generated test name, so it has to be unique and free of spaces and
    // punctuation.
    const char* title;
    std::function<void(List&, Calls&)> insideA;
    Calls firstCall;
    Calls secondCall;
};

// Names the case in failure messages.
void PrintTo(const DuringCallCase& scenario, std::ostream* out) {
    *out << scenario.title;
}

class MultipleCallbackDuringCallTest : public ::testing::TestWithParam<DuringCallCase> {};

TEST_P(MultipleCallbackDuringCallTest, ChangesTakeEffectAsDocumented) {
    const DuringCallCase& scenario = GetParam();
    List list;
    Calls calls;
    bool firstCall = true;
    list.add("a", [&](int argument) {
        calls.push_back("a:" + std::to_string(argument));
        if (firstCall) {
            // Cleared before the change runs, so a change that calls the list again does not start
            // itself over from the nested "a". That is why list(9) gives "a:9", "b:9", "c:9" once,
            // before the outer call goes on with "b:1".
            firstCall = false;
            scenario.insideA(list, calls);
        }
    });
    addRecorder(list, calls, "b");
    addRecorder(list, calls, "c");

    list(1);
    EXPECT_EQ(calls, scenario.firstCall);
    calls.clear();
    // The different argument shows that an entry comes from the second call, after the change has
    // settled.
    list(2);
    EXPECT_EQ(calls, scenario.secondCall);
}

// Removals count at once, even for a listener the running call has not reached. Additions wait for
// the next call: "ab" is absent from the first call although its key sorts after "a", and then
// runs between "a" and "b".
INSTANTIATE_TEST_SUITE_P(
    Table, MultipleCallbackDuringCallTest,
    ::testing::Values(
        DuringCallCase{
            "NothingChanges", [](List&, Calls&) {}, {"a:1", "b:1", "c:1"}, {"a:2", "b:2", "c:2"}},
        DuringCallCase{"RemovesItself",
                       [](List& list, Calls&) { list.remove("a"); },
                       {"a:1", "b:1", "c:1"},
                       {"b:2", "c:2"}},
        DuringCallCase{"RemovesALaterListener",
                       [](List& list, Calls&) { list.remove("b"); },
                       {"a:1", "c:1"},
                       {"a:2", "c:2"}},
        DuringCallCase{"AddsAListener",
                       [](List& list, Calls& calls) { addRecorder(list, calls, "ab"); },
                       {"a:1", "b:1", "c:1"},
                       {"a:2", "ab:2", "b:2", "c:2"}},
        DuringCallCase{"ReplacesALaterListener",
                       [](List& list, Calls& calls) {
                           // Replacing during a call acts as a removal plus an addition: the old
                           // "b" is skipped at once and the new one first runs in the next call.
                           list.add("b", [&calls](int argument) {
                               calls.push_back("new b:" + std::to_string(argument));
                           });
                       },
                       {"a:1", "c:1"},
                       {"a:2", "new b:2", "c:2"}},
        DuringCallCase{"RemovesThenAddsTheSameKey",
                       [](List& list, Calls& calls) {
                           // Adding the key back does not revive it for the running call, so "c"
                           // is missing until the second one.
                           list.remove("c");
                           addRecorder(list, calls, "c");
                       },
                       {"a:1", "b:1"},
                       {"a:2", "b:2", "c:2"}},
        DuringCallCase{"AddsThenRemovesAKey",
                       [](List& list, Calls& calls) {
                           addRecorder(list, calls, "z");
                           list.remove("z");
                       },
                       {"a:1", "b:1", "c:1"},
                       {"a:2", "b:2", "c:2"}},
        DuringCallCase{"CallsTheListAgain",
                       [](List& list, Calls&) { list(9); },
                       {"a:1", "a:9", "b:9", "c:9", "b:1", "c:1"},
                       {"a:2", "b:2", "c:2"}},
        DuringCallCase{"RemovesALaterListenerInANestedCall",
                       [](List& list, Calls&) {
                           // The removal comes before the nested call, so neither that call nor
                           // the rest of the outer one reaches "c".
                           list.remove("c");
                           list(9);
                       },
                       {"a:1", "a:9", "b:9", "b:1"},
                       {"a:2", "b:2"}},
        DuringCallCase{"AnEmptyCallableRemovesTheKey",
                       [](List& list, Calls&) { list.add("c", List::Callback()); },
                       {"a:1", "b:1"},
                       {"a:2", "b:2"}}),
    [](const ::testing::TestParamInfo<DuringCallCase>& caseInfo) { return caseInfo.param.title; });

// The list is destroyed in the middle of its own call. The call must end there without reaching
// "b" or using the list's members again.
TEST(MultipleCallbackTest, AListenerMayDestroyTheList) {
    auto list = std::make_unique<List>();
    Calls calls;
    list->add("a", [&](int) {
        calls.push_back("a");
        // Recording comes first and the reset last, so the listener uses none of its captures once
        // the list that holds it is gone.
        list.reset();
    });
    addRecorder(*list, calls, "b");
    (*list)(1);
    EXPECT_EQ(calls, Calls{"a"});
}

// With no call running, a replacement takes effect immediately and leaves a single entry under the
// key.
TEST(MultipleCallbackTest, AddingUnderAKeyReplacesOutsideACall) {
    List list;
    Calls calls;
    addRecorder(list, calls, "a");
    list.add("a", [&calls](int) { calls.push_back("replaced"); });
    list(1);
    EXPECT_EQ(calls, Calls{"replaced"});
    EXPECT_EQ(list.size(), 1u);
    // Removing an unknown key has no effect, and "a" stays registered.
    list.remove("missing");
    EXPECT_TRUE(list.contains("a"));
}

}  // namespace
