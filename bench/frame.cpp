// One frame of a busy scene: 2,000 updating components and 500 running tweens.
// Target: under 0.5 ms a frame on one core.
#include "platform/core/scene.hpp"
#include "platform/core/tween.hpp"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public Platform::Component {
public:
    void Update() override {
        angle_ += scene().clock().DeltaTime() * 90.f;
        transform().SetLocalRotation(angle_);
    }

private:
    float angle_ = 0;
};

void BM_Frame(benchmark::State& state) {
    Platform::Scene scene;
    for (int i = 0; i < 2000; ++i) scene.CreateObject("Spinner")->AddComponent<Spinner>();
    for (int i = 0; i < 500; ++i) {
        Platform::GameObject* o = scene.CreateObject("Mover");
        // Long enough that every tween runs for the whole benchmark.
        Platform::Tweens::MoveX(o->transform(), 100.f, 1e9f).SetEase(Platform::Ease::Linear);
    }
    scene.Tick(1.f / 60.f);  // starts
    for (auto _ : state) {
        scene.Tick(1.f / 60.f);
    }
    state.counters["tweens"] = scene.tweens().Active();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
