// Signals: order, duplicates, owner-bound connections and changes during a trigger.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Harness.h"

using testing::ElementsAre;

namespace {

// Connects listener methods and lambdas to a signal, emits it and compares the order of calls
// logged in this global list. The list outlives each test, so the fixture empties it first.
// Listeners are components on engine objects, which lets a test destroy an owner while its
// connections exist, and each one knows the signal so that a handler can change the connections of
// the signal that is calling it.
std::vector<std::string> gCalls;

struct Listener : engine::Component {
    std::string name;
    // Not owned: set by the fixture to its own signal. RemoveB and AddA use it to edit the
    // connection list from within a trigger.
    engine::Signal<>* signal = nullptr;
    void OnA() { gCalls.push_back(name + ".A"); }
    void OnB() { gCalls.push_back(name + ".B"); }
    void RemoveB() {
        gCalls.push_back(name + ".RemoveB");
        signal->Disconnect(this, &Listener::OnB);
    }
    void AddA() {
        gCalls.push_back(name + ".AddA");
        signal->Connect(this, &Listener::OnA);
    }
};

class SignalTest : public testing::Test {
protected:
    SignalTest() { gCalls.clear(); }
    Listener* Make(const std::string& name) {
        auto* l = harness.engine().CreateObject(name)->AddComponent<Listener>();
        l->name = name;
        l->signal = &signal;
        return l;
    }
    test::Harness harness;
    engine::Signal<> signal;
};

TEST_F(SignalTest, RunsInConnectionOrderWithDuplicatesAndDisconnectRemovesTheLastEqualOne) {
    Listener* x = Make("x");
    Listener* y = Make("y");
    signal.Connect(x, &Listener::OnA);
    signal.Connect(y, &Listener::OnA);
    signal.Connect(x, &Listener::OnA);
    signal.Connect(x, &Listener::OnB);
    signal.Emit();
    EXPECT_THAT(gCalls, ElementsAre("x.A", "y.A", "x.A", "x.B"));

    gCalls.clear();
    // Removes the third connection, not the first. Had the first gone, the order would be y.A,
    // x.A, x.B.
    signal.Disconnect(x, &Listener::OnA);
    signal.Disconnect(y, &Listener::OnB);  // never connected: nothing
    signal.Emit();
    EXPECT_THAT(gCalls, ElementsAre("x.A", "y.A", "x.B"));
}

TEST_F(SignalTest, ChangesDuringATriggerApplyFromTheNextTrigger) {
    Listener* x = Make("x");
    signal.Connect(x, &Listener::RemoveB);
    signal.Connect(x, &Listener::OnB);
    signal.Connect(x, &Listener::AddA);
    signal.Emit();
    // OnB was removed during the trigger but still runs in it; the added OnA waits for the next one.
    EXPECT_THAT(gCalls, ElementsAre("x.RemoveB", "x.B", "x.AddA"));
    gCalls.clear();
    // After the first trigger RemoveB, AddA and the new OnA are connected. Taking away the first
    // two leaves OnA alone to show that it was really added.
    signal.Disconnect(x, &Listener::RemoveB);
    signal.Disconnect(x, &Listener::AddA);
    signal.Emit();
    EXPECT_THAT(gCalls, ElementsAre("x.A"));
}

TEST_F(SignalTest, DestroyedOwnersAreSkippedEvenInsideARunningTrigger) {
    Listener* x = Make("x");
    Listener* y = Make("y");
    // Connected first, so y is destroyed before its own turn comes. The null owner ties this
    // handler to no object.
    signal.Connect(nullptr, [&] {
        gCalls.push_back("killer");
        engine::Destroy(&y->object());
    });
    signal.Connect(x, &Listener::OnA);
    signal.Connect(y, &Listener::OnA);
    signal.Emit();
    EXPECT_THAT(gCalls, ElementsAre("killer", "x.A"));
    // Three were connected, and y's is gone from the count as well, without a Disconnect.
    EXPECT_EQ(signal.Count(), 2u);
}

TEST_F(SignalTest, TriggersAreReentrant) {
    int depth = 0;
    signal.Connect(nullptr, [&] {
        gCalls.push_back("enter " + std::to_string(depth));
        // The value before the increment decides: 0 and 1 emit again, 2 does not, so there are
        // three entries and the nesting ends.
        if (depth++ < 2) signal.Emit();
    });
    signal.Emit();
    EXPECT_THAT(gCalls, ElementsAre("enter 0", "enter 1", "enter 2"));
}

TEST_F(SignalTest, DisconnectAllDropsOnlyThatOwner) {
    Listener* x = Make("x");
    Listener* y = Make("y");
    signal.Connect(x, &Listener::OnA);
    signal.Connect(y, &Listener::OnA);
    signal.Connect(x, &Listener::OnB);
    // Drops both of x's connections, OnA and OnB, and leaves y's in place.
    signal.DisconnectAll(x);
    signal.Emit();
    EXPECT_THAT(gCalls, ElementsAre("y.A"));
    signal.Clear();
    EXPECT_FALSE(signal.HasHandlers());
}

}  // namespace
