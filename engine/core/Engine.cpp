/*
 * Keeps one process-wide pointer to the engine built last and drives its scene, root script and
 * stages. The constructor also tells the log which thread is the main one, so the engine should be
 * built on the thread that steps it. Step advances the clock before anything else, so the hooks of
 * a frame share its time.
 */
#include "engine/core/Engine.h"

#include "engine/core/GameError.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace grim {

namespace {
Engine* sCurrent = nullptr;
}

Engine::Engine() : mScene(std::make_unique<Scene>()) {
    sCurrent = this;
    Log::SetMainThread(std::this_thread::get_id());
    mComponents.Register<Transform>("Transform");
}

Engine::~Engine() {
    // The root script may own scene objects; it goes before the scene.
    mRootScript.reset();
    mScene->DestroyAll();
    mScene.reset();
    // Destroying an older engine leaves a newer one current.
    if (sCurrent == this) sCurrent = nullptr;
}

Engine& Engine::Current() {
    if (!sCurrent) throw GameError("No engine is running");
    return *sCurrent;
}

bool Engine::Exists() { return sCurrent != nullptr; }

void Engine::SetRootScript(std::unique_ptr<RootScript> iScript) {
    mRootScript = std::move(iScript);
    if (RootScript* script = mRootScript.get()) HookGuard::Run([script] { script->OnCreate(); });
}

void Engine::AddStage(FramePhase iPhase, Stage iStage) {
    mStages[static_cast<size_t>(iPhase)].push_back(std::move(iStage));
}

void Engine::RunPhase(FramePhase iPhase) {
    // Guarded one by one, so a failing stage does not stop those after it.
    for (auto& stage : mStages[static_cast<size_t>(iPhase)]) HookGuard::Run(stage);
}

void Engine::Step(float iUnscaledDelta) {
    mTime.Advance(iUnscaledDelta);
    Log::DeliverQueued();
    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::Physics);
    if (RootScript* script = mRootScript.get()) HookGuard::Run([script] { script->OnFrame(); });
    mScene->RunStartAndUpdateHooks();
    RunPhase(FramePhase::Routines);
    RunPhase(FramePhase::Animation);
    if (RootScript* script = mRootScript.get()) HookGuard::Run([script] { script->OnAfterUpdate(); });
    // After the last update hook and before drawing, so Draw stages run once this frame's destroys
    // are done.
    mScene->FlushDestroyed();
    RunPhase(FramePhase::Draw);
    Log::DeliverQueued();
}

}  // namespace grim
