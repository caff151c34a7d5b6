// A full save (the record serialised and the file replaced) as a share of one 60 fps frame: the game's
// save, whose write runs on a background thread, against the same save written and flushed on the frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "core/SaveAndLoad.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/File.h"

#include "PlayScene.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

/// A save object in an empty headless engine, its file in a fresh folder on the temp disk.
class SaveObject {
public:
    SaveObject() : process_("bench-save"), engine_(bench::FreshProcess::MakeEngine()) {
        save_ = engine_->CreateObject("save")->AddComponent<game::SaveAndLoad>();
        // A record that has been played with: every list full, large numbers.
        game::GunSaveClass& record = save_->gunSaveClass;
        record.currentMoney = 1'234'567;
        record.level_Tracking_AfterPassedAllLevels = 4321;
        record.sessionCount = 987;
        for (game::GunUserData& gun : record.guns) gun.unlocked = true;
        for (int& count : record.boosterInventory_Amount) count = 99;
    }
    game::SaveAndLoad& save() { return *save_; }

private:
    bench::FreshProcess process_;
    std::unique_ptr<engine::Engine> engine_;
    game::SaveAndLoad* save_ = nullptr;
};

/// Runs `save` once per iteration and reports its mean and worst cost as shares of a frame.
template <class Save>
void MeasureFrameShare(benchmark::State& state, Save save) {
    double total = 0;
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        save();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += seconds;
        worst = std::max(worst, seconds);
    }
    state.counters["frameShare"] = total / static_cast<double>(state.iterations()) / kFrameSeconds;
    state.counters["worstFrameShare"] = worst / kFrameSeconds;
}

void BM_GameSave(benchmark::State& state) {
    SaveObject object;
    MeasureFrameShare(state, [&] { object.save().Save(); });
}
BENCHMARK(BM_GameSave)->Iterations(300);

// What a save costs when the frame writes, renames and flushes the file itself.
void BM_SaveFlushedOnTheFrame(benchmark::State& state) {
    SaveObject object;
    const std::string path = game::SaveAndLoad::FilePath();
    MeasureFrameShare(state,
                      [&] { engine::WriteFileAtomic(path, object.save().gunSaveClass.ToJson().dump()); });
}
BENCHMARK(BM_SaveFlushedOnTheFrame)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
