#include "app/start_points.hpp"

#include "screens/test_ui.hpp"
#include "toolkit/ui_manager.hpp"

#include <array>

namespace App {

namespace {

// Nothing in the game opens the test screen, so no presses lead there.
void TestScreen(Platform::Scene&, Platform::ScriptedInput&) {
    Velk::Tool::UIManager::Instance()->OpenUI<Velk::Engine::TestUI>(nullptr);
}

constexpr std::array kStartPoints{
    StartPoint{"test-screen", "the interface module's test screen", &TestScreen},
};

}  // namespace

std::span<const StartPoint> StartPoints() { return kStartPoints; }

const StartPoint* FindStartPoint(std::string_view name) {
    for (const StartPoint& p : kStartPoints)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace App
