// Harness: a headless engine on a manual clock for tests.
#include "support/Harness.h"

namespace test {

// Runs an engine without a display on a clock that moves only when a test steps it. Every stepping
// helper ends in Frame(dt), which advances the clock before the engine runs, so the frame already
// sees the new time. Log entries outlive a harness, so the constructor notes the log's length
// before the engine exists, and LogLines reads from that mark on.
Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    engine::Log::SetEcho(!options_.quietLog);
    logStart_ = engine::Log::Entries().size();
    clock_ = std::make_shared<engine::ManualClock>();
    engine::EngineConfig config;
    config.contentRoot = options_.contentRoot;
    config.clock = clock_;
    config.headless = true;
    config.registerTypes = options_.registerTypes;
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    if (options_.connect) options_.connect(*engine_);
}

Harness::~Harness() {
    engine_.reset();
}

engine::SceneObject* Harness::Spawn(const std::string& templatePath) {
    return engine_->Instantiate(engine::TemplateRef(engine_->content().LoadTemplate(templatePath)));
}

// The active scene is searched before the kept one, so on a duplicate name the active scene's
// object wins.
engine::SceneObject* Harness::Find(const std::string& objectName) const {
    for (engine::Scene* scene : {&engine_->activeScene(), &engine_->keptScene()})
        for (engine::SceneObject* o : scene->objects())
            if (o->name() == objectName) return o;
    return nullptr;
}

void Harness::Frame(double dt) {
    clock_->Advance(dt);
    engine_->Frame();
}

void Harness::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void Harness::Seconds(double seconds) {
    // Rounds up to whole steps: at the default 1/64 s, Seconds(0.3) runs 20 frames, or 0.3125 s.
    const double end = clock_->Now() + seconds;
    while (clock_->Now() < end) Frame();
}

std::vector<std::string> Harness::LogLines(engine::LogLevel level) const {
    std::vector<std::string> out;
    const auto& entries = engine::Log::Entries();
    for (std::size_t i = std::min(logStart_, entries.size()); i < entries.size(); ++i)
        if (entries[i].level == level) out.push_back(entries[i].message);
    return out;
}

}  // namespace test
