// Input tests: press edges per frame, scripted presses reaching gameplay and an overlay alike, keys.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "support/Harness.h"

namespace {

using engine::Input;
using engine::InputSystem;
using engine::Vec2;

// One reading of button 0 taken between frames, so a test can check all three flags and the
// pointer position together.
struct Sample {
    bool began, held, ended;
    Vec2 position;
};

// Gameplay reads input in Update, like the shooter's tap handling.
class TapReader : public engine::Component {
public:
    // Each edge adds one entry, so the list lengths count edges as well as recording where they
    // happened. An edge that lasted two frames would show up as a duplicate point.
    void Update() override {
        if (Input::GetMouseButtonDown(0)) begins.push_back(Input::mousePosition());
        if (Input::GetMouseButtonUp(0)) ends.push_back(Input::mousePosition());
        if (Input::GetKeyDown("f1")) ++keyPresses;
    }
    std::vector<Vec2> begins, ends;
    int keyPresses = 0;
};

class InputTest : public ::testing::Test {
protected:
    test::Harness harness;
    InputSystem& input() { return harness.engine().System<InputSystem>(); }
    Sample Now() {
        // The values fill Sample in its declaration order: down edge, held, up edge, position.
        // Swapping the bools in either place would still compile.
        return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                Input::mousePosition()};
    }
};

TEST_F(InputTest, PressBeginsHoldsAndEndsOnSeparateFrames) {
    // The press is made between frames and its edge is expected once the next frame has run.
    input().Press({10, 20});
    harness.Frame();
    Sample s = Now();
    EXPECT_TRUE(s.began && s.held && !s.ended);
    EXPECT_EQ(s.position, Vec2(10, 20));
    // With no new event in this frame, the down edge must clear while the held state stays.
    harness.Frame();
    s = Now();
    EXPECT_TRUE(!s.began && s.held && !s.ended);
    // Release carries its own point, so the position moves from (10, 20) to (15, 25) in the same
    // frame as the up edge.
    input().Release({15, 25});
    harness.Frame();
    s = Now();
    EXPECT_TRUE(!s.began && !s.held && s.ended);
    EXPECT_EQ(s.position, Vec2(15, 25));
    harness.Frame();
    EXPECT_FALSE(Now().ended);
}

TEST_F(InputTest, TapAndRightButtonFromCode) {
    // One call covers press and release, yet the two edges must land on successive frames, or a
    // reader sampling once per frame would miss one.
    input().Tap({5, 5});
    input().Tap({7, 7}, 1);
    harness.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    harness.Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, ScriptReachesGameplayAndOverlayReadersAlike) {
    TapReader* gameplay = harness.engine().CreateObject("Reader")->AddComponent<TapReader>();
    std::vector<Vec2> overlayBegins;  // what a UI layer sampling in its own hook would see
    // The hook keeps a reference to overlayBegins, so frames may run only while this local is
    // alive.
    harness.engine().OnPhase(engine::FramePhase::Render, [&] {
        if (Input::GetMouseButtonDown(0)) overlayBegins.push_back(Input::mousePosition());
    });
    ASSERT_TRUE(input().LoadScript(std::filesystem::path(TEST_CONTENT_DIR) / "input_script.json"));
    harness.Seconds(0.5);
    EXPECT_EQ(gameplay->begins, (std::vector<Vec2>{{100, 200}, {300, 400}}));
    // The first press ends where it began, while the second is a drag from (300, 400) to (310,
    // 420).
    EXPECT_EQ(gameplay->ends, (std::vector<Vec2>{{100, 200}, {310, 420}}));
    // Reading an edge in Update must not use it up, since the Render hook has to see the same
    // presses.
    EXPECT_EQ(overlayBegins, gameplay->begins);
    EXPECT_EQ(gameplay->keyPresses, 1);
    EXPECT_FALSE(Input::GetKey("f1"));
    EXPECT_TRUE(input().scriptFinished());
}

TEST_F(InputTest, ScriptCanPauseAndResumeTheApplication) {
    ASSERT_TRUE(input().LoadScript(
        engine::Json::parse(R"([{"at": 0, "pause": true}, {"at": 0.25, "pause": false}])"), "inline"));
    harness.Frame();
    EXPECT_TRUE(harness.engine().applicationPaused());
    // The resume entry falls due at 0.25 seconds, inside this 0.3, so the script's clock has to
    // keep running while the application is paused.
    harness.Seconds(0.3);
    EXPECT_FALSE(harness.engine().applicationPaused());
}

TEST_F(InputTest, BadScriptsAreRefusedWithAnErrorNamingTheFile) {
    // Each pair holds a script and a fragment of the error it must cause. All the texts are valid
    // JSON, so the refusal comes from LoadScript and not from the parser.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"at": 1})", "expected a list of entries"},
        {R"([{"at": 0, "jump": true}])", "entry 0: unknown action 'jump'"},
        {R"([{"tap": [1, 2]}])", "entry 0"},
        {R"([{"at": 0, "tap": [1, 2]}, {"at": -1, "tap": [1, 2]}])",
         "entry 1: \"at\" needs seconds from 0 on"},
        {R"([{"at": "soon", "tap": [1, 2]}])", "entry 0: \"at\" needs seconds"},
        {R"([{"at": 0, "tap": [100000, 2]}])", "entry 0: the point [100000,2] is far outside"},
        {R"([{"at": 0, "move": [0, -1e300]}])", "is far outside"},
        {R"([{"at": 0, "press": [1, 2], "button": 3}])", "entry 0: \"button\" needs 0 to 2, got 3"},
        {R"([{"at": 0, "press": [1, 2], "button": -1}])", "\"button\" needs 0 to 2"},
        {R"([{"at": 0, "press": [1, 2], "button": 1e300}])", "\"button\" needs 0 to 2"},
        {R"(["tap"])", "entry 0: expected"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_FALSE(input().LoadScript(engine::Json::parse(text), "demo.json")) << text;
        // The newest line is the one checked, because the cases share one harness and an earlier
        // case may have left its own errors.
        const auto errors = harness.LogLines(engine::LogLevel::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back().find("demo.json"), std::string::npos) << errors.back();
        EXPECT_NE(errors.back().find(message), std::string::npos) << errors.back();
    }
}

}  // namespace
