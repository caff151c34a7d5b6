// Shared fixture of the UI tests: the sample panels scene headless with a click journal.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/scene/Methods.h"
#include "platform/ui/Ui.h"
#include "support/Harness.h"

namespace uitest {

/// Content buttons write their argument here, so tests see what a press reached.
class ClickLog : public engine::Component {
public:
    std::vector<std::string> notes;
    void Methods(engine::MethodTable& m) override { m("Note", &ClickLog::Note); }
    void Note(std::string what) { notes.push_back(std::move(what)); }
};

inline void RegisterTypes(engine::Registry& registry) {
    engine::RegisterUiTypes(registry);
    registry.AddComponentType<ClickLog>("ClickLog");
}

class UiScene : public ::testing::Test {
protected:
    UiScene() { engine::App::ResetForTests(); }
    ~UiScene() override { engine::App::ResetForTests(); }

    void Load(const std::string& scene = "ui_panels") {
        harness.LoadScene(scene);
        harness.Frame();
    }
    engine::UiSystem& ui() { return harness.engine().System<engine::UiSystem>(); }
    std::vector<std::string>& notes() { return harness.Find("Log")->GetComponent<ClickLog>()->notes; }
    engine::Button* button(const std::string& name) {
        return harness.Find(name)->GetComponent<engine::Button>();
    }
    engine::Vec2 centre(const std::string& name) { return *ui().ScreenCentreOf(*harness.Find(name)); }

public:
    test::Harness harness{{.registerTypes = RegisterTypes}};
};

}  // namespace uitest
