// Effect sequences: what Play runs inside the call, waits on game and real time, restarts, stops,
// owner deactivation and destruction, the sinks, the play log and content errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/effects/EffectSequence.h"
#include "platform/effects/EffectsTypes.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/particles/ParticlesTypes.h"
#include "platform/scene/ContentError.h"
#include "platform/time/Time.h"
#include "support/Harness.h"

using engine::EffectSequence;
using engine::EffectSystem;
using testing::ElementsAre;

namespace {

// Receives the calls that the scene's sequences make and counts them, so a test can tell whether a
// call step has run and how often.
struct Probe : engine::Component {
    int rings = 0;
    int total = 0;
    void Methods(engine::MethodTable& m) override {
        // Call steps in the content refer to methods by these names. Renaming one here without
        // changing the scene files would make their load fail.
        m("Ring", &Probe::Ring);
        m("Add", &Probe::Add);
    }
    void Ring() { ++rings; }
    void Add(int n) { total += n; }
};

// Must run before a scene is loaded, since the content refers to component types by their
// registered names.
void Register(engine::Registry& r) {
    engine::RegisterEffectsTypes(r);
    engine::RegisterParticlesTypes(r);
    r.AddComponentType<Probe>("MotionEffectProbe");
}

class EffectSequenceTest : public testing::Test {
protected:
    EffectSequenceTest() : harness(test::HarnessOptions{.registerTypes = Register}) {
        // The time scale is static and one test below sets it to 0. Without this reset, game-time
        // waits in a later test of the same program would never end.
        engine::Time::ResetTimeScale();
        harness.LoadScene("motion_effects");
        // These pointers belong to objects in the loaded scene. They are valid only until the
        // object is destroyed or the scene is replaced.
        probe = harness.Find("Probe")->GetComponent<Probe>();
        hit = harness.Find("Hit")->GetComponent<EffectSequence>();
        menu = harness.Find("Menu")->GetComponent<EffectSequence>();
        harness.Frame();
    }
    EffectSystem& Effects() { return harness.engine().System<EffectSystem>(); }
    /// Step names of the log for one sequence.
    std::vector<std::string> Steps(const std::string& sequence) {
        std::vector<std::string> out;
        // The log is shared by all sequences, so entries are picked by the sequence's name. Order
        // is kept, which the ElementsAre checks depend on.
        for (const auto& e : Effects().log())
            if (e.sequence == sequence) out.push_back(e.step);
        return out;
    }

    test::Harness harness;
    Probe* probe = nullptr;
    EffectSequence* hit = nullptr;
    EffectSequence* menu = nullptr;
};

TEST_F(EffectSequenceTest, PlayRunsUpToTheFirstWaitInsideTheCallAndTheRestOnGameTime) {
    std::vector<std::string> sounds;
    // Replaces the sound sink, so the test sees the clip name without any audio output.
    Effects().services.playSound = [&](const std::string& clip, float, const engine::SceneObject&) {
        sounds.push_back(clip);
    };
    hit->Play();
    // No frame has run since Play, so these four steps must have happened inside the call.
    EXPECT_THAT(Steps("Hit"), ElementsAre("Play", "Sound", "FloatingText", "Wait"));
    EXPECT_THAT(sounds, ElementsAre("hit"));
    EXPECT_TRUE(hit->IsPlaying());
    const double start = harness.engine().time().time;
    // A frame is 1/64 second here, so the wait of 0.5 seconds takes 32 frames. 31 frames stop just
    // short of it.
    harness.Frames(31);
    EXPECT_EQ(probe->rings, 0);
    harness.Frame();  // 0.5 s of game time
    EXPECT_EQ(probe->rings, 1);
    // Shows that the call step hands its number over to Add, not just that the method was reached.
    EXPECT_EQ(probe->total, 3);
    EXPECT_EQ(harness.Find("Sparks")->GetComponent<engine::ParticleEmitter>()->particleCount(), 5u);
    const auto& log = Effects().log();
    // 32 frames of 1/64 second add up to exactly 0.5 in binary, which is why such a strict
    // comparison holds.
    EXPECT_DOUBLE_EQ(log.back().time - start, 0.5);
    harness.Frames(17);  // a tween started in the effects phase begins on the next tween update
    EXPECT_FLOAT_EQ(harness.Find("Door")->transform().localPosition().y, 3.0f);
    EXPECT_FALSE(harness.Find("Door")->activeSelf());
    EXPECT_FALSE(hit->IsPlaying());
    EXPECT_THAT(Steps("Hit"), ElementsAre("Play", "Sound", "FloatingText", "Wait", "Call", "Call", "Motion",
                                          "PlayParticles", "Wait", "SetActive"));
}

TEST_F(EffectSequenceTest, ARealTimeSequenceCompletesAtTimeScaleZeroAndAGameTimeOneWaits) {
    std::vector<std::string> calls;
    // The sinks write into one list, so the final check covers their order as well as their
    // arguments.
    auto& s = Effects().services;
    s.playMusic = [&](const std::string& clip, float, const engine::SceneObject&) {
        calls.push_back("music " + clip);
    };
    s.setChannelMuted = [&](engine::AudioChannel c, bool muted) {
        calls.push_back(std::string(c == engine::AudioChannel::Effects ? "effects" : "music") +
                        (muted ? " muted" : " unmuted"));
    };
    s.vibrate = [&](float seconds, float) {
        // Keeps the first three characters, so 0.2 is compared as "0.2" and not with six decimals.
        calls.push_back("vibrate " + std::to_string(seconds).substr(0, 3));
    };
    s.shakeCamera = [&](float, float strength) { calls.push_back("shake " + std::to_string(int(strength))); };
    s.zoomCamera = [&](float fov, float) { calls.push_back("zoom " + std::to_string(int(fov))); };
    engine::Time::SetTimeScale(0);
    menu->Play();
    hit->Play();
    // One frame short of 64, which make one real second.
    harness.Frames(63);
    EXPECT_TRUE(menu->IsPlaying());
    EXPECT_TRUE(hit->IsPlaying());  // game time stands still
    EXPECT_EQ(probe->rings, 0);
    harness.Frame();  // one real second: the rest runs, ending with the scene change
    EXPECT_THAT(calls, ElementsAre("music theme", "effects muted", "vibrate 0.2", "shake 2", "zoom 35"));
    // This object is looked up after the scene change and shows that the next scene is really
    // there.
    EXPECT_NE(harness.Find("Ground"), nullptr);
    // The log is kept by the effect system, so it can be read after the sequence's own scene has
    // been left.
    EXPECT_EQ(Steps("Menu").back(), "LoadScene");
}

TEST_F(EffectSequenceTest, PlayWhilePlayingStartsANewRunFromTheFirstStep) {
    hit->Play();
    harness.Frames(20);
    hit->Play();
    harness.Frames(20);  // 40 frames after the first play, 20 after the second
    // The first run would have rung after 32 frames. Still 0 after 40 shows that the second Play
    // dropped it.
    EXPECT_EQ(probe->rings, 0);
    harness.Frames(12);
    // 20 + 12 = 32 frames after the second Play. One ring, not two, means that a single run is
    // left.
    EXPECT_EQ(probe->rings, 1);
    const auto steps = Steps("Hit");
    // The step before the wait ran in both plays, so the new run began at the first step and did
    // not resume.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "Sound"), 2);
}

// Three ways to end a run, checked one after another. The ring count is never reset, so it must
// stay 0 throughout.
TEST_F(EffectSequenceTest, StopDeactivationAndDestructionDropTheRemainingSteps) {
    hit->Play();
    hit->Stop();
    EXPECT_FALSE(hit->IsPlaying());
    // 64 frames are twice the length of the first wait, so a run that was still alive would have
    // rung by now.
    harness.Frames(64);
    EXPECT_EQ(probe->rings, 0);

    hit->Play();
    harness.Find("Hit")->SetActive(false);
    harness.Frames(64);
    EXPECT_EQ(probe->rings, 0);

    // Back to active, so that destruction is the only thing that can end the third run.
    harness.Find("Hit")->SetActive(true);
    hit->Play();
    // The cached hit pointer must not be used after this line.
    engine::Destroy(harness.Find("Hit"));
    harness.Frames(64);
    EXPECT_EQ(probe->rings, 0);
}

TEST_F(EffectSequenceTest, PlayWorksOnASequenceWhoseObjectIsInactive) {
    engine::SceneObject* sleeper = harness.Find("Sleeper");
    ASSERT_NE(sleeper, nullptr);
    auto* sequence = sleeper->GetComponent<EffectSequence>();
    sequence->Play();
    // 16 frames are 0.25 seconds. The second sound comes after the wait, so the run goes on even
    // though the object is inactive.
    harness.Frames(16);
    EXPECT_THAT(Steps("Sleeper"), ElementsAre("Play", "Sound", "Wait", "Sound"));
}

TEST_F(EffectSequenceTest, FloatingTextShowsTheNumberSetByCodeAtTheObjectPlusOffset) {
    std::vector<engine::FloatingText> texts;
    Effects().services.showFloatingText = [&](const engine::FloatingText& t) { texts.push_back(t); };
    hit->SetFloatingText("136.5");
    hit->Play();
    // The text step comes before the first wait, so it has been shown when Play returns and no
    // frame is needed.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "136.5");
    EXPECT_FLOAT_EQ(texts[0].position.y, 3.0f);
    EXPECT_FLOAT_EQ(texts[0].duration, 0.8f);
}

TEST_F(EffectSequenceTest, ACopiedSequenceKeepsItsStepsAndBindings) {
    engine::SceneObject* copy = engine::Instantiate(*harness.Find("Hit"));
    // Steps picks entries by name. Without a new name the copy's entries could not be told from
    // those of the original.
    copy->SetName("HitCopy");
    copy->GetComponent<EffectSequence>()->Play();
    harness.Frames(32);
    // The probe is a separate object and was not copied. The ring shows that the copied call step
    // still points at it.
    EXPECT_EQ(probe->rings, 1);
    // The list ends with the second wait because 32 frames only get past the first one.
    EXPECT_THAT(Steps("HitCopy"), ElementsAre("Play", "Sound", "FloatingText", "Wait", "Call", "Call",
                                              "Motion", "PlayParticles", "Wait"));
}

// Each pair holds the scene to load and a word that its error message must contain.
class EffectContentErrorTest : public testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(EffectContentErrorTest, AStepNamingAMissingObjectOrMethodFailsTheLoad) {
    test::Harness harness(test::HarnessOptions{.registerTypes = Register});
    try {
        harness.LoadScene(GetParam().first);
        // Reached only if the load throws nothing, so content that is wrongly accepted fails the
        // test.
        FAIL() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr(GetParam().second));
        // The message must also say which step is wrong, so that whoever edits the content can
        // find it.
        EXPECT_THAT(e.what(), testing::HasSubstr("steps[0]"));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, EffectContentErrorTest,
                         testing::Values(std::pair{"motion_effects_bad_method", "Missing"},
                                         std::pair{"motion_effects_bad_object", "nowhere"},
                                         std::pair{"motion_effects_no_target", "target"}));

}  // namespace
