// Drawing cost: a scene of 1,000 textured meshes under the run camera and 200 text meshes under a
// GUI camera, drawn offscreen through the GL backend. Reports frames per second, the CPU time per
// frame of the backend-free work outside the GL driver (gathering, layer culling, sorting), the
// allocations per frame of an unchanged scene, and the time to write one frame as a screenshot
// against the time to draw it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/assets/Font.h"
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/ShaderCatalogue.h"
#include "engine/assets/TextMesh.h"
#include "engine/assets/Texture.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

// A unit cube, wound clockwise as seen from outside.
std::shared_ptr<Mesh> MakeCube() {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<int> triangles;
    const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        const glm::vec3 a = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 b = glm::cross(a, n);
        const int base = static_cast<int>(vertices.size());
        for (const glm::vec2& corner : {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(1, -1)}) {
            vertices.push_back(n * 0.5f + a * (corner.x * 0.5f) + b * (corner.y * 0.5f));
            uv.push_back(corner * 0.5f + 0.5f);
        }
        for (int index : {0, 1, 2, 0, 2, 3}) triangles.push_back(base + index);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(0, std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

class RenderScene {
public:
    static RenderScene& Shared() {
        static RenderScene sScene;
        return sScene;
    }

    bool ready() const { return mBackend != nullptr; }
    const std::string& error() const { return mError; }
    Engine& engine() { return mEngine; }
    GlRenderBackend& backend() { return *mBackend; }

private:
    RenderScene() {
        Screen::SetSize(540, 960);
        mContext = EglOffscreenContext::Create(mError);
        if (!mContext) return;
        mBackend = GlRenderBackend::Create(*mContext, mError);
        if (!mBackend) return;
        std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        auto font = Font::FromTtf(std::move(bytes), mError);
        if (!font) {
            mBackend.reset();
            return;
        }
        Scene& scene = mEngine.scene();
        Camera& run = *scene.CreateObject("Run Camera")->AddComponent<Camera>();
        run.cullingMask = 1;
        run.transform().SetPosition({0, 8, -20});
        run.transform().SetEulerAngles({20, 0, 0});
        Camera& gui = *scene.CreateObject("Gui Camera")->AddComponent<Camera>();
        gui.orthographic = true;
        gui.orthographicSize = 1;
        gui.nearClipPlane = -1;
        gui.farClipPlane = 1;
        gui.clearFlags = CameraClearFlags::Depth;
        gui.cullingMask = 1 << 5;
        gui.depth = 1;

        auto cube = MakeCube();
        std::vector<std::shared_ptr<Material>> materials;
        for (int i = 0; i < 8; ++i) {
            auto texture = std::make_shared<Texture>(64, 64);
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 64; ++x) texture->SetPixel(x, y, Color((x ^ y) / 63.0f, i / 7.0f, 0.5f, 1.0f));
            }
            auto material = std::make_shared<Material>(ShaderCatalogue::Tile);
            material->SetMainTexture(texture);
            materials.push_back(material);
        }
        for (int i = 0; i < 1000; ++i) {
            auto object = scene.CreateObject("Prop");
            object->transform().SetPosition({(i % 25) * 1.6f - 20.0f, 0, (i / 25) * 1.6f});
            object->transform().SetEulerAngles({0, float(i * 37 % 360), 0});
            object->AddComponent<MeshFilter>()->SetSharedMesh(cube);
            object->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[i % materials.size()]);
        }
        for (int i = 0; i < 200; ++i) {
            auto object = scene.CreateObject("Label", &gui.transform());
            object->SetLayer(5);
            object->transform().SetLocalPosition({(i % 4) * 0.28f - 0.5f, (i / 4) * 0.038f - 0.95f, 0});
            auto text = object->AddComponent<TextMesh>();
            text->SetFont(font);
            text->SetCharacterSize(0.01f);
            text->SetText("Score <color=yellow>" + std::to_string(i * 131) + "</color>");
            object->AddComponent<MeshRenderer>();
        }
        // The first frame uploads every mesh and texture and lays out every text.
        mBackend->RenderOffscreen(scene);
        glFinish();
    }

    std::string mError;
    std::unique_ptr<EglOffscreenContext> mContext;
    std::unique_ptr<GlRenderBackend> mBackend;
    Engine mEngine;
};

void BM_RenderFrameOffscreen(benchmark::State& ioState) {
    RenderScene& scene = RenderScene::Shared();
    if (!scene.ready()) {
        ioState.SkipWithError(scene.error().c_str());
        return;
    }
    const long before = test::AllocationCount();
    for (auto _ : ioState) {
        scene.backend().RenderOffscreen(scene.engine().scene());
        // Waits for the driver, so a frame counts all of its drawing.
        glFinish();
    }
    ioState.counters["fps"] = benchmark::Counter(static_cast<double>(ioState.iterations()), benchmark::Counter::kIsRate);
    // Includes what the GL driver allocates itself.
    ioState.counters["allocs_per_frame"] =
        static_cast<double>(test::AllocationCount() - before) / static_cast<double>(ioState.iterations());
}
BENCHMARK(BM_RenderFrameOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameCpuOutsideDriver(benchmark::State& ioState) {
    RenderScene& scene = RenderScene::Shared();
    if (!scene.ready()) {
        ioState.SkipWithError(scene.error().c_str());
        return;
    }
    RenderQueue queue;
    queue.Gather(scene.engine().scene());
    const long before = test::AllocationCount();
    for (auto _ : ioState) {
        queue.Gather(scene.engine().scene());
        for (Camera* camera : queue.cameras()) {
            queue.Build(*camera);
            benchmark::DoNotOptimize(queue.transparent().data());
        }
    }
    ioState.counters["allocs_per_frame"] =
        static_cast<double>(test::AllocationCount() - before) / static_cast<double>(ioState.iterations());
}
BENCHMARK(BM_FrameCpuOutsideDriver)->Unit(benchmark::kMicrosecond);

// The wall time of one offscreen frame, the driver's work included (median of iFrames).
double MedianFrameMilliseconds(RenderScene& ioScene, int iFrames) {
    std::vector<double> times;
    for (int i = 0; i < iFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        ioScene.backend().RenderOffscreen(ioScene.engine().scene());
        glFinish();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Writing the drawn 540 x 960 frame as a PNG file, as a screenshot does. frame_ratio is its time
// over an offscreen frame's, both timed in this case so the machine's load weighs on both alike.
void BM_ScreenshotPng(benchmark::State& ioState) {
    RenderScene& scene = RenderScene::Shared();
    if (!scene.ready()) {
        ioState.SkipWithError(scene.error().c_str());
        return;
    }
    scene.backend().RenderOffscreen(scene.engine().scene());
    std::vector<uint8_t> pixels;
    scene.backend().ReadOffscreenPixels(pixels);
    const std::string path = (std::filesystem::temp_directory_path() / "render_bench_screenshot.png").string();
    std::string error;
    std::vector<double> shots;
    double frames = 0;
    for (auto _ : ioState) {
        const auto start = std::chrono::steady_clock::now();
        if (!Screenshot::WritePng(path, Screen::width(), Screen::height(), pixels, error)) {
            ioState.SkipWithError(error.c_str());
            break;
        }
        shots.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // A frame beside every tenth screenshot, so both see the same moments of load.
        if (shots.size() % 10 == 1) {
            ioState.PauseTiming();
            frames += MedianFrameMilliseconds(scene, 3);
            ioState.ResumeTiming();
        }
    }
    if (shots.empty()) return;
    const double frameMs = frames / static_cast<double>((shots.size() + 9) / 10);
    std::sort(shots.begin(), shots.end());
    ioState.counters["frame_ms"] = frameMs;
    ioState.counters["screenshot_ms"] = shots[shots.size() / 2];
    ioState.counters["frame_ratio"] = shots[shots.size() / 2] / frameMs;
    std::error_code ignored;
    ioState.counters["kilobytes"] = static_cast<double>(std::filesystem::file_size(path, ignored)) / 1024.0;
    std::filesystem::remove(path, ignored);
}
BENCHMARK(BM_ScreenshotPng)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace grim

BENCHMARK_MAIN();
