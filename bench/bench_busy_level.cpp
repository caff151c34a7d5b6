// The busiest level's simulation as a share of one 60 fps frame: a minute of play with the bot
// firing the gun, every booster slot pressed in turn and the boss breaking buildings, rendering off.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

#include "app/BotPlayer.h"
#include "boosters/BoosterMainPlaySceneController.h"
#include "boosters/BoosterSystemType.h"
#include "boss/BossHealth.h"
#include "core/EventManager.h"
#include "core/LevelSpawnController.h"
#include "platform/math/Math.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "player/HelicopterHealth.h"
#include "world/BuildingPiece.h"

#include "PlayScene.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kPlayFrames = 60 * 60;
constexpr int kPressEvery = 3 * 60;  // frames between two booster presses, slot after slot
constexpr int kBreakEvery = 60;      // frames between two building pieces knocked down
using game::BoosterSystemType;
// The heaviest kinds: bombers, a beam and a rain of bullets, each filling the level with bodies and
// effects (the nuclear bomb would end the fight at once).
constexpr BoosterSystemType kSlots[] = {BoosterSystemType::B52_Enhanced,
                                        BoosterSystemType::LazerBeam_Enhanced, BoosterSystemType::RainBullet};

void EnterLevel(game::GunSaveClass& record, int level) {
    record.currentLevelIndex = level;
    record.level_Tracking_AfterPassedAllLevels = level;
    record.selectedBoosterList.clear();
    for (BoosterSystemType kind : kSlots) record.selectedBoosterList.push_back(static_cast<int>(kind));
    std::fill(record.boosterInventory_Amount.begin(), record.boosterInventory_Amount.end(), 999);
}

std::size_t ObjectCount(engine::Engine& engine) {
    return engine.activeScene().objects().size();
}

/// The level whose play scene holds the most objects (its map, boss and decorations together).
int BusiestLevel(int& objects) {
    int best = 0, count = 1;
    for (int level = 0; level < count; ++level) {
        bench::PlayScene play("bench-busy-level", kFrameSeconds,
                              [level](game::GunSaveClass& record) { EnterLevel(record, level); });
        count = play.engine().Find<game::LevelSpawnController>()->LevelCount();
        const int held = static_cast<int>(ObjectCount(play.engine()));
        if (held > objects || level == 0) {
            objects = held;
            best = level;
        }
    }
    return best;
}

double Percentile(std::vector<double> values, double share) {
    const std::size_t at =
        std::min(values.size() - 1, static_cast<std::size_t>(share * double(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

void BM_BusiestLevelMinute(benchmark::State& state) {
    int objects = 0;
    const int level = BusiestLevel(objects);
    std::vector<double> frames;
    frames.reserve(kPlayFrames);
    int presses = 0, piecesSetOff = 0;
    std::size_t piecesTotal = 0;
    for (auto _ : state) {
        bench::PlayScene play("bench-busy-level", kFrameSeconds,
                              [level](game::GunSaveClass& record) { EnterLevel(record, level); });
        engine::Engine& engine = play.engine();
        engine.System<app::BotPlayer>().Enable();
        auto* slots = game::BoosterMainPlaySceneController::instance();
        // Every building piece standing at the start, nearest the boss first; one set off flies, then
        // is switched off or destroyed. The boss's walks in a minute reach few of them, so it also
        // knocks the nearest standing one down now and then, as its contact would.
        std::vector<engine::Ref<game::BuildingPiece>> pieces;
        for (game::BuildingPiece* piece : engine.FindAll<game::BuildingPiece>()) pieces.emplace_back(piece);
        const engine::Vec3 boss = game::BossHealth::instance()->transform().position();
        std::sort(pieces.begin(), pieces.end(), [boss](const auto& a, const auto& b) {
            return engine::Distance(a->transform().position(), boss) <
                   engine::Distance(b->transform().position(), boss);
        });
        piecesTotal += pieces.size();
        std::size_t nextPiece = 0;
        frames.clear();
        for (int frame = 0; frame < kPlayFrames; ++frame) {
            // A minute of fighting: the boss never falls and the helicopter stays shielded, so
            // neither a win nor a loss ends the level early.
            if (auto* boss = game::BossHealth::instance()) boss->currentHP = boss->maxHP;
            if (auto* helicopter = engine.Find<game::HelicopterHealth>()) helicopter->onShieldActive = true;
            if (frame % kPressEvery == kPressEvery - 1 && slots) {
                const std::size_t slot = std::size_t(frame / kPressEvery) % std::size(kSlots);
                engine::Button* button = slots->booster_Btns[slot].get();
                if (button && button->object().activeInHierarchy()) {
                    button->Click();
                    ++presses;
                }
            }
            if (frame % kBreakEvery == kBreakEvery - 1 && nextPiece < pieces.size()) {
                if (game::BuildingPiece* piece = pieces[nextPiece++].get(); piece && !piece->active)
                    piece->ActiveDestructive();
            }
            const auto start = std::chrono::steady_clock::now();
            play.Frame();
            frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        for (const engine::Ref<game::BuildingPiece>& piece : pieces)
            piecesSetOff += !piece || piece->active || !piece->object().activeSelf() ? 1 : 0;
    }
    const double runs = double(state.iterations());
    state.counters["p95_frame_share"] = Percentile(frames, 0.95) / kFrameSeconds;
    state.counters["median_frame_share"] = Percentile(frames, 0.5) / kFrameSeconds;
    state.counters["worst_frame_share"] = *std::max_element(frames.begin(), frames.end()) / kFrameSeconds;
    state.counters["level"] = level + 1;
    state.counters["objects"] = objects;
    state.counters["booster_presses"] = presses / runs;
    state.counters["pieces_set_off"] = piecesSetOff / runs;
    state.counters["pieces"] = double(piecesTotal) / runs;
    state.counters["grabs"] = game::EventManager::RaisedCount(game::PlaySceneEvent::onBossGrabPlayer);
    state.counters["wins"] = game::EventManager::RaisedCount(game::PlaySceneEvent::onPlayerWin);
}
BENCHMARK(BM_BusiestLevelMinute)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
