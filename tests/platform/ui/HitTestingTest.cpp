// Presses, hit testing through panels and overlays, and button listeners.
#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace {

using engine::Vec2;
using uitest::UiScene;

// Sends taps and scripted presses into a small UI scene and checks which button, if any, takes
// them. A tap returns the button that accepted it or null, and the scene's own listeners write a
// word into notes(), so a test can tell both who was hit and what ran. IsPointerOverUI answers a
// different question: whether anything in the UI covers a point, so that gameplay leaves it alone.
// Tests call Load() first, then switch panels on or change buttons before they tap.
TEST_F(UiScene, TapOnNonInteractivePanelImageIsOverUiAndStopsThere) {
    Load();
    // The grey sheet lies over the "Under" button; both share a centre.
    const Vec2 point = centre("Under");
    EXPECT_TRUE(ui().IsPointerOverUI(point));
    EXPECT_TRUE(engine::IsPointerOverUI(point));
    EXPECT_EQ(ui().TapAt(point), nullptr);
    EXPECT_TRUE(notes().empty());
    // Off every widget the tap belongs to gameplay.
    EXPECT_FALSE(ui().IsPointerOverUI({20.0f, 300.0f}));
}

TEST_F(UiScene, LabelOnButtonPassesThePressToTheButton) {
    Load();
    // The label is the front graphic at this point but has no listener of its own, so the press
    // goes on to the button it sits on.
    EXPECT_EQ(ui().TapObject("Play"), button("Play"));
    EXPECT_EQ(notes(), (std::vector<std::string>{"content"}));
}

TEST_F(UiScene, ListenersRunContentFirstThenCodeInOrderUntilRemoved) {
    Load();
    engine::Button* play = button("Play");
    for (int i = 1; i <= 3; ++i)
        play->AddListener([this, i] { notes().push_back("code" + std::to_string(i)); });
    play->Click();
    EXPECT_EQ(notes(), (std::vector<std::string>{"content", "code1", "code2", "code3"}));

    // notes() gives access to the list itself, so clearing it here separates the two halves of the
    // test.
    notes().clear();
    // Removes only the listeners added in code. The one that came with the scene content stays, so
    // the tap below still notes "content".
    play->RemoveAllListeners();
    EXPECT_EQ(ui().TapObject("Play"), play);
    EXPECT_EQ(notes(), (std::vector<std::string>{"content"}));
}

TEST_F(UiScene, ListenerOfDestroyedOwnerIsSkipped) {
    Load();
    engine::SceneObject* owner = harness.engine().CreateObject("Owner");
    int calls = 0;
    button("Play")->AddListener(owner, [&calls] { ++calls; });
    // No frame runs between this and the click, so the listener must already be skipped directly
    // after Destroy.
    engine::Destroy(owner);
    button("Play")->Click();
    EXPECT_EQ(calls, 0);
}

// Click() runs listeners in every state; the pointer honours each of them.
struct ButtonState {
    const char* name;
    // Puts the button into the state under test. It is a plain function pointer, so the lambdas
    // below cannot capture and receive the scene and the object as arguments.
    void (*apply)(UiScene&, engine::SceneObject&);
};

class ButtonStates : public UiScene, public ::testing::WithParamInterface<ButtonState> {};

TEST_P(ButtonStates, ClickRunsListenersButTapDoesNot) {
    Load();
    harness.Find("Panel")->SetActive(true);
    engine::SceneObject* object = harness.Find("PanelButton");
    // Measured while the panel is still on, because one of the cases switches it off and the tap
    // must go to where the button was.
    const Vec2 point = centre("PanelButton");
    GetParam().apply(*this, *object);
    harness.Frame();

    EXPECT_EQ(ui().TapAt(point), nullptr);
    EXPECT_TRUE(notes().empty());
    // A click from code ignores all three states, even an inactive parent. Only the pointer path
    // checks them.
    object->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(notes(), (std::vector<std::string>{"panel"}));
}

INSTANTIATE_TEST_SUITE_P(Ui, ButtonStates,
                         ::testing::Values(ButtonState{"InactivePanel",
                                                       [](UiScene& s, engine::SceneObject&) {
                                                           s.harness.Find("Panel")->SetActive(false);
                                                       }},
                                           ButtonState{"DisabledButton",
                                                       [](UiScene&, engine::SceneObject& o) {
                                                           o.GetComponent<engine::Button>()->SetEnabled(
                                                               false);
                                                       }},
                                           ButtonState{"NotInteractable",
                                                       [](UiScene&, engine::SceneObject& o) {
                                                           o.GetComponent<engine::Button>()->interactable =
                                                               false;
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A button that is not interactable still takes part in hit testing, so the tap is swallowed
// instead of reaching gameplay or a widget underneath.
TEST_F(UiScene, NotInteractableButtonStillBlocksWhatIsBelow) {
    Load();
    button("Play")->interactable = false;
    EXPECT_TRUE(ui().IsPointerOverUI(centre("Play")));
    EXPECT_EQ(ui().TapObject("Play"), nullptr);
}

TEST_F(UiScene, PressMustBeginAndEndOnTheSameButton) {
    Load();
    engine::ScriptedPointer& pointer = ui().scriptedPointer();
    const Vec2 play = centre("Play"), shop = centre("Shop");

    pointer.Press(play);
    harness.Frame();
    EXPECT_TRUE(button("Play")->pressed());
    // Moved and released before the next frame: the release counts where the pointer is then, so
    // neither Play, where it began, nor Shop, where it ended, is clicked.
    pointer.MoveTo(shop);
    pointer.Release();
    harness.Frame();
    EXPECT_TRUE(notes().empty());

    pointer.Press(shop);
    harness.Frame();
    // Leaving the button while holding does not cancel the press. Coming back before the release
    // still makes it a click.
    pointer.MoveTo(play);
    harness.Frame();
    pointer.MoveTo(shop);
    pointer.Release();
    harness.Frame();
    EXPECT_EQ(notes(), (std::vector<std::string>{"shop"}));
    EXPECT_FALSE(button("Shop")->pressed());
}

TEST_F(UiScene, ModalCanvasOnTopBlocksEverythingBelowIt) {
    Load();
    harness.Find("Modal")->SetActive(true);
    EXPECT_EQ(ui().TapObject("Play"), nullptr);
    // This point is off every widget in the plain scene, so only the modal canvas can cover it.
    EXPECT_TRUE(ui().IsPointerOverUI({20.0f, 300.0f}));
    EXPECT_EQ(ui().TapObject("Close"), button("Close"));
    EXPECT_EQ(notes(), (std::vector<std::string>{"close"}));

    // A canvas for another display is neither drawn nor hit.
    harness.Find("Modal")->GetComponent<engine::Canvas>()->targetDisplay = 1;
    // The modal object is still active; only its display has changed, which is enough to let the
    // tap through to Play.
    EXPECT_EQ(ui().TapObject("Play"), button("Play"));
}

TEST_F(UiScene, HighlightPassesPressesOnlyThroughItsCutOut) {
    Load();
    harness.Find("Tutorial")->SetActive(true);
    harness.Frame();
    EXPECT_EQ(ui().TapObject("Play"), nullptr);
    EXPECT_TRUE(ui().IsPointerOverUI(centre("Play")));
    EXPECT_EQ(ui().TapObject("Shop"), button("Shop"));
    // The hit is looked at only if something covers the point, since there may be none. If there
    // is one, it must not be the mask, as Shop lies in the cut-out.
    EXPECT_FALSE(ui().IsPointerOverUI(centre("Shop")) &&
                 ui().HitTest(centre("Shop"))->graphic->object().name() == "Mask");

    // The cut-out follows its target.
    harness.Find("Mask")->GetComponent<engine::Highlight>()->SetTarget(
        harness.Find("Play")->GetComponent<engine::RectTransform>());
    EXPECT_EQ(ui().TapObject("Shop"), nullptr);
    EXPECT_EQ(ui().TapObject("Play"), button("Play"));
    // The two taps that the mask stopped have left no note.
    EXPECT_EQ(notes(), (std::vector<std::string>{"shop", "content"}));
}

}  // namespace
