// Floating texts: where they appear, how they rise and fade, when they go, and that they belong to
// the UI rather than to whatever showed them.
#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/FloatingTexts.h"
#include "platform/ui/Ui.h"
#include "support/Harness.h"

using engine::FloatingTexts;
using engine::Vec2;
using engine::Vec3;

namespace {

// Shows floating texts through the FloatingTexts system, steps 1/64 s frames and reads back their
// place, colour and number. A text's first frame leaves it at full alpha, so a life of 0.5 s ends
// on the 33rd frame after Show. Finished texts are switched off and kept for reuse, which is why
// the tests look at Shown() and pooled() separately. RegisterTypes reaches the harness through its
// options, and the fixture then loads a scene and runs one frame before each test.
void RegisterTypes(engine::Registry& registry) {
    engine::RegisterRenderTypes(registry);
    engine::RegisterUiTypes(registry);
}

// Shows a text from its own hook, the way a hit effect on a building would.
class Popper : public engine::Component {
public:
    // Runs in a frame after the component was added, so a test must step a frame before it can
    // find the text.
    void Start() override {
        object().engine().System<FloatingTexts>().Show("CRASH", Vec3(0.0f), engine::Color::kWhite, 0.5f);
    }
};

class FloatingTextTest : public testing::Test {
protected:
    FloatingTextTest() {
        engine::App::ResetForTests();
        harness.LoadScene("Sandbox");
        harness.Frame();
    }
    // The body runs before the harness member is destroyed, so the application state is reset
    // while the engine still exists.
    ~FloatingTextTest() override { engine::App::ResetForTests(); }
    FloatingTexts& texts() { return harness.engine().System<FloatingTexts>(); }
    engine::UiSystem& ui() { return harness.engine().System<engine::UiSystem>(); }
    // Texts are placed through the camera tagged MainCamera. Tests that do not call this get their
    // texts at the screen centre, whatever world position they pass.
    engine::Camera* AddMainCamera() {
        engine::SceneObject* object = harness.engine().CreateObject("Eye");
        object->SetTag("MainCamera");
        object->transform().SetPosition({0.0f, 5.0f, -20.0f});
        return object->AddComponent<engine::Camera>();
    }

    test::Harness harness{{.registerTypes = RegisterTypes}};
};

TEST_F(FloatingTextTest, TextShowsItsStringRisesFadesAndIsGoneAfterItsDuration) {
    engine::Text* text = texts().Show("+250", Vec3(0.0f), engine::Color{1, 0.8f, 0, 1}, 0.5f);
    ASSERT_EQ(texts().Shown(), std::vector<engine::Text*>{text});
    EXPECT_EQ(text->text, "+250");
    EXPECT_TRUE(engine::Canvas::Of(text->object())->IsRootScreenSpace());
    harness.Frame();
    // Taken after a frame, so the later comparison measures only the rise since then.
    const Vec2 start = *ui().ScreenCentreOf(text->object());
    EXPECT_FLOAT_EQ(text->colour.a, 1.0f);
    harness.Frames(16);
    EXPECT_GT(ui().ScreenCentreOf(text->object())->y, start.y);
    EXPECT_FLOAT_EQ(ui().ScreenCentreOf(text->object())->x, start.x);
    EXPECT_LT(text->colour.a, 1.0f);
    EXPECT_GT(text->colour.a, 0.0f);
    // Fading changes alpha only; the colour given to Show stays.
    EXPECT_FLOAT_EQ(text->colour.g, 0.8f);
    // Together with the 16 before it this makes 31 of 32 frames of age, so the text must still be
    // there. The next frame ends it.
    harness.Frames(15);
    EXPECT_EQ(texts().Shown().size(), 1u);
    harness.Frame();
    EXPECT_TRUE(texts().Shown().empty());
    // The object is kept for reuse but switched off, and FindAll does not report it.
    EXPECT_TRUE(harness.engine().FindAll<engine::Text>().empty());
}

TEST_F(FloatingTextTest, AFinishedTextIsReusedAndTheCountGrowsOnlyWhenAllAreOnScreen) {
    engine::Text* first = texts().Show("100", Vec3(0.0f), engine::Color::kWhite, 0.25f);
    // One frame at full alpha and 16 more for the 0.25 s.
    harness.Frames(17);
    ASSERT_TRUE(texts().Shown().empty());
    EXPECT_FALSE(first->object().activeSelf());  // switched off, waiting

    engine::Text* second = texts().Show("136.5", Vec3(0.0f), engine::Color{1, 0, 0, 1}, 0.25f);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->object().activeSelf());
    EXPECT_EQ(second->text, "136.5");
    harness.Frame();
    EXPECT_FLOAT_EQ(second->colour.a, 1.0f);  // its life starts over

    engine::Text* third = texts().Show("7", Vec3(0.0f), engine::Color::kWhite, 0.25f);
    EXPECT_NE(third, second);  // both on screen: one more is made
    EXPECT_EQ(texts().Shown(), (std::vector<engine::Text*>{second, third}));
    harness.Frames(20);
    EXPECT_TRUE(texts().Shown().empty());
    // With both free again, the one made first is handed out first, and the pool stays at two.
    EXPECT_EQ(texts().Show("8", Vec3(0.0f), engine::Color::kWhite, 0.25f), second);
    EXPECT_EQ(texts().pooled(), 2u);
}

TEST_F(FloatingTextTest, TextsShownTogetherAtOnePointStackOneLineApartAndLaterOnesStartThereAgain) {
    std::vector<float> heights;
    // All six are shown before a frame runs, so they share one starting moment as well as one
    // point.
    for (int pellet = 0; pellet < 6; ++pellet)
        texts().Show(std::to_string(pellet), Vec3(0.0f), engine::Color::kWhite, 0.5f);
    harness.Frame();
    for (engine::Text* text : texts().Shown()) heights.push_back(ui().ScreenCentreOf(text->object())->y);
    ASSERT_EQ(heights.size(), 6u);
    // The font size is in canvas units and the heights are in screen pixels, so the canvas scale
    // has to be applied. Each later text sits one such line above the one before it.
    const float line = FloatingTexts::kFontSize * texts().canvas().ScaleFactor(ui().screenSize());
    for (std::size_t i = 1; i < heights.size(); ++i)
        EXPECT_NEAR(heights[i] - heights[i - 1], line, 0.01f) << i;

    // Longer than the 33 frames a text of 0.5 s needs, so no line of the stack is still taken.
    harness.Frames(40);  // the stack has gone
    engine::Text* later = texts().Show("9", Vec3(0.0f), engine::Color::kWhite, 0.5f);
    harness.Frame();
    EXPECT_NEAR(ui().ScreenCentreOf(later->object())->y, heights[0], 0.01f);
}

TEST_F(FloatingTextTest, ATextDestroyedByOthersLeavesThePool) {
    engine::Text* text = texts().Show("1", Vec3(0.0f), engine::Color::kWhite, 0.25f);
    // The pool does not own its texts alone: other code may destroy one. The entry has to go, or a
    // later Show would hand out a destroyed object.
    engine::Destroy(&text->object());
    harness.Frame();
    EXPECT_TRUE(texts().Shown().empty());
    EXPECT_EQ(texts().pooled(), 0u);
    engine::Text* next = texts().Show("2", Vec3(0.0f), engine::Color::kWhite, 0.25f);
    EXPECT_EQ(texts().Shown(), std::vector<engine::Text*>{next});
}

TEST_F(FloatingTextTest, TextWithoutDurationLivesTheDefaultTime) {
    texts().Show("x", Vec3(0.0f), engine::Color::kWhite, 0);
    // A duration of 0 selects the default. The first frame adds no age, so after this many frames
    // the text is one short of its end. The cast drops any fraction, so the default has to be a
    // whole number of 1/64 s for the next frame to be the last.
    harness.Frames(static_cast<int>(FloatingTexts::kDefaultDuration * 64));
    EXPECT_EQ(texts().Shown().size(), 1u);
    harness.Frame();
    EXPECT_TRUE(texts().Shown().empty());
}

TEST_F(FloatingTextTest, TextSitsOnTheMainCamerasViewOfItsPosition) {
    engine::Camera* camera = AddMainCamera();
    // Thirty units ahead and four to the right, so the point is in front of the camera and away
    // from the centre.
    const Vec3 world = camera->transform().position() + camera->transform().Forward() * 30.0f +
                       camera->transform().Right() * 4.0f;
    const Vec3 expected = camera->WorldToScreenPoint(world);
    // A positive z means in front of the camera. Otherwise the text would go to the screen centre
    // and the comparison below would mean nothing.
    ASSERT_GT(expected.z, 0.0f);
    engine::Text* text = texts().Show("7", world, engine::Color::kWhite, 1);
    harness.Frame();
    const Vec2 at = *ui().ScreenCentreOf(text->object());
    EXPECT_NEAR(at.x, expected.x, 0.01f);
    EXPECT_NEAR(at.y, expected.y, 0.01f);
    EXPECT_GT(at.x, ui().screenSize().x * 0.5f);  // off to the camera's right
}

struct CentreCase {
    const char* name;
    bool camera;  // a main camera that sees the point behind it
};

class FloatingTextCentreTest : public FloatingTextTest, public testing::WithParamInterface<CentreCase> {};

TEST_P(FloatingTextCentreTest, TextGoesToTheScreenCentreWhenNoCameraSeesIt) {
    // Without a main camera the position has no effect, so a point far from the origin must still
    // end at the centre.
    Vec3 world(100.0f, 0.0f, 0.0f);
    if (GetParam().camera) {
        engine::Camera* camera = AddMainCamera();
        world = camera->transform().position() - camera->transform().Forward() * 10.0f;
    }
    engine::Text* text = texts().Show("?", world, engine::Color::kWhite, 1);
    harness.Frame();
    const Vec2 at = *ui().ScreenCentreOf(text->object());
    EXPECT_NEAR(at.x, ui().screenSize().x * 0.5f, 0.01f);
    EXPECT_NEAR(at.y, ui().screenSize().y * 0.5f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FloatingTextCentreTest,
                         testing::Values(CentreCase{"NoMainCamera", false}, CentreCase{"PointBehind", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The text belongs to the UI, so neither the end of the component that asked for it nor a scene
// load may take it away or cut its life short.
TEST_F(FloatingTextTest, TextOutlivesWhatShowedItAndSceneLoads) {
    engine::SceneObject* wall = harness.engine().CreateObject("Wall");
    wall->AddComponent<Popper>();
    harness.Frame();
    ASSERT_EQ(texts().Shown().size(), 1u);
    engine::Text* text = texts().Shown().front();
    engine::Destroy(wall);
    harness.Frame();
    harness.LoadScene("Sandbox");
    // Eight frames are 0.125 s, well inside the life of 0.5 s, so the text has to be found still
    // on screen.
    harness.Frames(8);
    ASSERT_EQ(texts().Shown(), std::vector<engine::Text*>{text});
    EXPECT_EQ(text->text, "CRASH");
    EXPECT_FALSE(ui().IsPointerOverUI(*ui().ScreenCentreOf(text->object())));  // never blocks a tap
    harness.Frames(32);
    EXPECT_TRUE(texts().Shown().empty());
}

}  // namespace
