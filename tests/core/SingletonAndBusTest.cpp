// Singleton lookups and the two event buses' dispatch rules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/Singleton.h"
#include "support/GameHarness.h"

using game::EventManager;
using Event = game::EventManager::EventName;
using testing::ElementsAre;

namespace {

// Puts small probe classes on real engine objects and checks who is found by a lookup and who is
// called by an event. Listener methods add their name to the shared list gCalls, so one comparison
// shows both which calls were made and in what order. Tests clear that list between triggers to
// look at each dispatch alone. Controller counts its Init calls, which shows that registering an
// instance runs Init once.
struct Controller : game::Singleton<Controller> {
    int inits = 0;
    void Init() override { ++inits; }
};

// Unlike a Controller, this kind is created by the first lookup if none exists.
struct Service : game::ServiceSingleton<Service> {};

// Has no engine base class, so it shows that SingletonPure works for an ordinary type.
struct Plain {
    int value = 42;
};

// Kept outside the listeners so that the record outlasts one that is destroyed.
std::vector<std::string> gCalls;

struct Listener : engine::Component {
    std::string name;
    void A() { gCalls.push_back(name + ".A"); }
    void B() { gCalls.push_back(name + ".B"); }
    // Registers another handler while the event is being dispatched, to show that the running
    // trigger does not pick it up.
    void AddB() {
        gCalls.push_back(name + ".AddB");
        EventManager::RegisterEvent(Event::onGameReady, this, &Listener::B);
    }
};

class Singletons : public testing::Test {
protected:
    // The list is global and outlives a fixture, so each test starts by emptying it.
    Singletons() { gCalls.clear(); }
    Listener* MakeListener(const std::string& name) {
        // Each listener gets an object of its own, so that one can be destroyed without touching
        // the others.
        auto* l = harness.engine().CreateObject(name)->AddComponent<Listener>();
        l->name = name;
        return l;
    }
    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
};

TEST_F(Singletons, SceneControllerIsReplacedByTheNewScenesOneAfterASceneChange) {
    auto* first = harness.engine().CreateObject("c1")->AddComponent<Controller>();
    auto* ignored = harness.engine().CreateObject("c2")->AddComponent<Controller>();
    EXPECT_EQ(Controller::instance(), first);  // a later instance is neither registered nor destroyed
    EXPECT_TRUE(ignored->IsAlive());
    EXPECT_EQ(first->inits, 1);

    // The load destroys c1, and its registration ends with it.
    harness.engine().LoadSceneNow("Menu Scene");
    EXPECT_FALSE(Controller::Exists());
    EXPECT_EQ(Controller::instance(), nullptr);  // never creates one
    auto* inactive = harness.engine().CreateObject("c3");
    inactive->SetActive(false);
    inactive->AddComponent<Controller>();
    EXPECT_EQ(Controller::instance(), nullptr);
    inactive->SetActive(true);  // its creation step registers it now
    EXPECT_EQ(Controller::instance(), inactive->GetComponent<Controller>());
    EXPECT_EQ(Controller::instance()->inits, 1);
}

TEST_F(Singletons, ServiceInstanceIsMadeOnceWithAWarningAndKeptAcrossLoads) {
    Service* made = Service::Instance();
    EXPECT_EQ(made->object().name(), "Service");
    EXPECT_THAT(harness.LogLines(engine::LogLevel::Warning), ElementsAre("Create new instance of Service"));
    harness.engine().LoadSceneNow("Main Play Scene");
    EXPECT_EQ(Service::Instance(), made);
    // Still one warning, so the second lookup found the kept instance and made no other.
    EXPECT_EQ(harness.LogLines(engine::LogLevel::Warning).size(), 1u);

    // Held as a Ref because the component is already gone when AddComponent returns; a raw pointer
    // could not be tested.
    engine::Ref<Service> copy = harness.engine().CreateObject("copy")->AddComponent<Service>();
    EXPECT_FALSE(copy);  // destroyed by its own creation step
    harness.Frame();
    // The end of the copy must not clear the registration of the first instance.
    EXPECT_EQ(Service::Instance(), made);
    EXPECT_EQ(&game::SingletonPure<Plain>::Instance(), &game::SingletonPure<Plain>::Instance());
}

TEST_F(Singletons, BusRunsTheSnapshotWithDuplicatesAndUnregistersTheLaterCopy) {
    Listener* x = MakeListener("x");
    Listener* y = MakeListener("y");
    EventManager::RegisterEvent(Event::onGameReady, x, &Listener::A);
    EventManager::RegisterEvent(Event::onGameReady, x, &Listener::AddB);
    EventManager::RegisterEvent(Event::onGameReady, y, &Listener::A);
    EventManager::RegisterEvent(Event::onGameReady, x, &Listener::A);
    EventManager::TriggerEvent(Event::onGameReady);
    // Handlers run in the order they were registered, and one registered twice runs twice.
    EXPECT_THAT(gCalls, ElementsAre("x.A", "x.AddB", "y.A", "x.A"));  // B waits for the next trigger

    gCalls.clear();
    // The list is now A, AddB, y.A, A, B. Removing the later A and then AddB leaves A, y.A, B. Had
    // the first A gone instead, y.A would have come first.
    EventManager::UnRegisterEvent(Event::onGameReady, x, &Listener::A);
    EventManager::UnRegisterEvent(Event::onGameReady, x, &Listener::AddB);
    EventManager::TriggerEvent(Event::onGameReady);
    EXPECT_THAT(gCalls, ElementsAre("x.A", "y.A", "x.B"));

    gCalls.clear();
    // The listener is destroyed without unregistering, and the bus must skip it by itself.
    engine::Destroy(&y->object());
    EventManager::TriggerEvent(Event::onGameReady);
    EXPECT_THAT(gCalls, ElementsAre("x.A", "x.B"));  // a destroyed listener is never called

    gCalls.clear();
    EventManager::ClearAllEvent();
    EventManager::TriggerEvent(Event::onGameReady);
    EventManager::TriggerEvent(Event::onRedHandActivated);  // nobody registered: nothing
    EXPECT_TRUE(gCalls.empty());
    // Three triggers reached listeners and one came after the clearing, which makes 4: raises are
    // counted even when nobody listens, and clearing does not reset the count.
    EXPECT_EQ(EventManager::RaisedCount(Event::onGameReady), 4);
}

TEST_F(Singletons, ThePlayBusIsClearedWhenThePlaySceneEnds) {
    harness.LoadScene("Main Play Scene");
    Listener* kept = MakeListener("kept");
    // The listener has to survive the load. Otherwise the silence would only show that it was
    // destroyed, not that the bus was cleared.
    engine::KeepAcrossLoads(&kept->object());
    EventManager::RegisterEvent(Event::onPlayerWin, kept, &Listener::A);
    harness.engine().LoadSceneNow("Menu Scene");
    EventManager::TriggerEvent(Event::onPlayerWin);
    EXPECT_TRUE(gCalls.empty());
}

}  // namespace
