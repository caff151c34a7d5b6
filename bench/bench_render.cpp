// Renders a 720p frame of 500 lit boxes with fog and sky offscreen and reports the median frame time.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <memory>

#include "platform/app/App.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {

void BoxesWithFogAndSky(benchmark::State& state) {
    engine::EngineConfig config;
    config.registerTypes = engine::RegisterRenderTypes;
    engine::Engine world(config);
    auto& rs = world.System<engine::RenderSystem>();
    engine::WindowConfig window{1280, 720, false, "bench"};
    if (!rs.OpenWindow(window)) {
        state.SkipWithError("no GL (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogStart(20);
    engine::RenderSettings::SetFogEnd(120);
    auto sky = std::make_shared<engine::Material>();
    sky->shader = engine::ShaderKind::Sky;
    engine::RenderSettings::SetSkybox(sky);

    engine::SceneObject* eye = world.CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0, 12, -30});
    eye->transform().SetRotation(engine::Euler(20, 0, 0));
    eye->AddComponent<engine::Camera>();
    world.CreateObject("Sun")->AddComponent<engine::Light>()->transform().SetRotation(
        engine::Euler(50, 30, 0));
    auto material = std::make_shared<engine::Material>();
    material->color = {0.8f, 0.4f, 0.2f, 1};
    for (int i = 0; i < 500; ++i) {
        engine::SceneObject* box = world.CreateObject("Box");
        box->transform().SetPosition({(i % 25 - 12) * 3.0f, 0.5f * (i % 3), (i / 25) * 4.0f});
        box->transform().SetLocalScale({2, 1 + (i % 4), 2});
        box->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::Builtin("cube"));
        box->AddComponent<engine::MeshRenderer>()->SetMaterial(material);
    }
    for (auto _ : state) {
        rs.RenderFrame();
        glFinish();  // count the GPU work, not just the submission
    }
}
BENCHMARK(BoxesWithFogAndSky)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
