// The wiring between modules: one stream of presses reaches gameplay and the UI alike.
#include <gtest/gtest.h>

#include "platform/camera/CameraBlender.h"
#include "platform/effects/EffectSequence.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/FloatingTexts.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/GameHarness.h"

namespace {

// Runs the engine modules together on small test scenes. PressProbe counts the frames in which
// gameplay code sees the button go down, and the first test compares that count with what one
// scripted tap does to a UI button. The second plays an effect sequence and looks for its results
// in two other systems, the floating texts and the camera.
struct PressProbe : engine::Component {
    int presses = 0;
    void Update() override { presses += engine::Input::GetMouseButtonDown(0) ? 1 : 0; }
};

TEST(PlatformGlue, AScriptedTapReachesGameplayInputAndTheUi) {
    test::GameProcess process;
    test::Harness harness(test::GameOptions(TEST_CONTENT_DIR));
    harness.LoadScene("app_input_ui");
    auto* probe = harness.engine().CreateObject("probe")->AddComponent<PressProbe>();
    // A frame passes before the button's position is asked for and the tap is aimed at it.
    harness.Frame();
    engine::SceneObject* play = harness.Find("Play");
    auto centre = harness.engine().System<engine::UiSystem>().ScreenCentreOf(*play);
    ASSERT_TRUE(centre);
    harness.engine().System<engine::InputSystem>().Tap(*centre);
    harness.Frames(3);
    // Counted over three frames, so 1 means the press was seen as new in a single frame and not
    // repeated while held.
    EXPECT_EQ(probe->presses, 1);
    EXPECT_EQ(harness.Find("Label")->GetComponent<engine::Text>()->text, "clicked");
}

TEST(PlatformGlue, EffectStepsShowFloatingTextsAndShakeTheMainCamera) {
    test::GameProcess process;
    test::Harness harness(test::GameOptions(TEST_CONTENT_DIR));
    harness.LoadScene("app_effects");
    harness.Frame();
    engine::SceneObject* hit = harness.Find("Hit");
    auto* sequence = hit->GetComponent<engine::EffectSequence>();
    // Set before Play, which is what puts the text on screen.
    sequence->SetFloatingText("250");
    sequence->Play();
    harness.Frame();
    auto texts = harness.engine().System<engine::FloatingTexts>().Shown();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "250");
    EXPECT_TRUE(harness.Find("Main Camera")->GetComponent<engine::CameraBlender>()->IsShaking());

    engine::Destroy(hit);  // the text outlives the sequence that showed it
    harness.Frames(4);
    EXPECT_EQ(harness.engine().System<engine::FloatingTexts>().Shown().size(), 1u);
    // Four frames were within the text's life; a further 1.1 seconds must be past its end.
    harness.Seconds(1.1);
    EXPECT_TRUE(harness.engine().System<engine::FloatingTexts>().Shown().empty());
}

}  // namespace
