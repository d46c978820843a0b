// The settings popup opened again after its first opening, from its shipped template: a screen's
// template is loaded and made once per run, so a reopening should make no scene object (an
// activation and a canvas order only).
#include "platform/audio/null_audio.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/event_system.hpp"
#include "screens/setting_ui.hpp"
#include "support/shipped_assets.hpp"
#include "toolkit/ui_manager.hpp"

#include <benchmark/benchmark.h>

namespace {

using Velk::Engine::SettingUI;

struct ScreenScene {
    Velk::Engine::Testing::ShippedAssets assets;
    Platform::Log::Capture quiet;
    Platform::NullAudio audio;  // outlives the scene's sources
    Platform::Scene scene;
    Velk::Tool::UIManager* ui = nullptr;

    ScreenScene() {
        scene.SetAudio(&audio);
        auto* camera = scene.CreateObject("Main Camera")->AddComponent<Platform::Camera>();
        camera->transform().SetLocalPosition({0, 0, -10});
        scene.CreateObject("EventSystem")->AddComponent<Platform::EventSystem>();
        ui = scene.CreateObject("Managers")->AddComponent<Velk::Tool::UIManager>();
        scene.Tick(1.f / 60);
    }

    /// The panel slides in, the close button's handler runs and the panel slides out: 0.3 s each.
    bool SlideInAndClose(SettingUI& popup) {
        for (int frame = 0; frame < 24; ++frame) scene.Tick(1.f / 60);
        popup.OnCloseButton();
        for (int frame = 0; frame < 24; ++frame) scene.Tick(1.f / 60);
        return !ui->IsOpen<SettingUI>();
    }
};

void BM_ReopenTheSettingsPopup(benchmark::State& state) {
    ScreenScene s;
    const int objectsBeforeFirst = s.scene.ObjectCount();
    SettingUI* first = s.ui->OpenUI<SettingUI>(nullptr);
    if (!first || !s.SlideInAndClose(*first)) {
        state.SkipWithError("the settings popup did not open and close from its template");
        return;
    }
    const int objectsBefore = s.scene.ObjectCount();
    for (auto _ : state) {
        SettingUI* popup = s.ui->OpenUI<SettingUI>(nullptr);
        state.PauseTiming();
        if (popup != first || !s.SlideInAndClose(*popup))
            state.SkipWithError("the reopened popup is not the first one");
        state.ResumeTiming();
    }
    state.counters["objects made/first opening"] = double(objectsBefore - objectsBeforeFirst);
    state.counters["objects made/reopening"] =
        benchmark::Counter(double(s.scene.ObjectCount() - objectsBefore) / double(state.iterations()));
}
BENCHMARK(BM_ReopenTheSettingsPopup)->Unit(benchmark::kMicrosecond);

}  // namespace
