#pragma once
// The advert overlay fixture: a headless world with input and the overlay, taps on the
// screen and adverts to show.

#include <optional>
#include <string>
#include <vector>

#include "engine/adverts/advert_overlay.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/os/screen.h"
#include "support/engine_fixture.h"

namespace engine::testing {

using Lines = std::vector<std::string>;

// Where the full-screen cross sits on a 1280 x 720 screen, whether it can be pressed or not.
constexpr Vector2 kCrossCentre{1240, 680};

class AdvertOverlayTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AdvertServices::Reset();
        input = &world().AddSubsystem<InputSystem>();
        overlay = &world().AddSubsystem<AdvertOverlay>();
    }
    void TearDown() override {
        AdvertServices::Reset();
        EngineTest::TearDown();
    }

    // A tap at `point`: pressed in this frame, let go in the next.
    void Tap(Vector2 point) {
        input->Queue(InputEvent::MouseMove(point));
        input->Queue(InputEvent::KeyDown(KeyCode::MouseLeft));
        StepFrames(1);
        pressSeen = Input::GetMouseButtonDown(0) || Input::TouchCount() > 0;
        input->Queue(InputEvent::KeyUp(KeyCode::MouseLeft));
        StepFrames(1);
        releaseSeen = Input::GetMouseButtonUp(0) || Input::TouchCount() > 0;
    }

    // The history lines that contain `word`.
    static Lines HistoryWith(const std::string& word) {
        Lines out;
        for (const auto& line : AdvertServices::History())
            if (line.find(word) != std::string::npos) out.push_back(line);
        return out;
    }

    void ShowInterstitial() {
        interstitial.Load({});
        interstitial.Show();
    }

    InputSystem* input = nullptr;
    AdvertOverlay* overlay = nullptr;
    Interstitial interstitial{"unit-i"};
    bool pressSeen = false, releaseSeen = false;
};

}  // namespace engine::testing
