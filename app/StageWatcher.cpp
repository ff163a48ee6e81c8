#include "app/StageWatcher.h"

#include <cstdio>

#include "publisherkit/MoxInterstitials.h"

namespace app {

void StageWatcher::Attach(game::IStagesService& stages, game::ITutorialService* tutorial) {
    _stages = &stages;
    _tutorial = tutorial;
    stages.OnStageSpawned().Subscribe(this, &StageWatcher::Spawned);
    stages.OnStageStarted().Subscribe(this, &StageWatcher::Started);
    stages.OnStageProgressChanged().Subscribe(this, &StageWatcher::Progress);
    stages.OnStageFinished().Subscribe(this, &StageWatcher::Finished);
    stages.OnStageSkipped().Subscribe(this, &StageWatcher::Skipped);
    _engine.OnFrameEnd().Subscribe(this, &StageWatcher::FrameEnd);
}

void StageWatcher::Spawned(int id, const game::StageConfig& stage) {
    _trace.Event(Frame(), "OnStageSpawned", {id, stage.stageScene});
    if (_narrate)
        std::printf("stage %d (%s) spawned\n", id + 1, stage.stageScene.c_str());
    _startPending = _autostart;
    _spawnedAt = _engine.GetTime().RealTime();
}

void StageWatcher::Started(int id) {
    _trace.Event(Frame(), "OnStageStarted", {id});
    if (_narrate)
        std::printf("stage %d started\n", id + 1);
}

// Every frame of a run: nothing is built for a trace that is not being written.
void StageWatcher::Progress(float p) {
    if (_trace.IsOpen())
        _trace.Event(Frame(), "OnStageProgressChanged", {p});
}

void StageWatcher::Finished(int id, bool success) {
    _trace.Event(Frame(), "OnStageFinished", {id, success});
    if (_narrate)
        std::printf("stage %d %s after %.1f s\n", id + 1, success ? "won" : "lost",
                    _engine.GetTime().GameTime());
    success ? ++_won : ++_lost;
    _continuePending = _autostart;
}

void StageWatcher::Skipped(int id) {
    _trace.Event(Frame(), "OnStageSkipped", {id});
}

// Starting and continuing wait for the end of the frame, so every handler of the event has run.
void StageWatcher::FrameEnd() {
    if (!_stages)
        return;
    if (_continuePending) {
        // Standing in for the player, it closes the stage's interstitial as soon as it offers to.
        if (publisherkit::MoxInterstitials::IsShowing() && !publisherkit::MoxInterstitials::Close())
            return;
        _continuePending = false;
        _stages->SpawnCurrentStage();
    } else if (_autostart && _tutorial && _tutorial->IsTutorialShowing()) {
        // Nobody taps here: a step that stops the game is read and ended at once.
        _tutorial->EndTutorial();
    } else if (_startPending && _engine.GetTime().RealTime() - _spawnedAt >= kStartDelay) {
        _startPending = false;
        if (!_stages->IsStagePlaying())
            _stages->StartCurrentStage();
    }
}

}  // namespace app
