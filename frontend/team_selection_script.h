#pragma once
// The team-picture selectors of the menu's team panel: two image widgets step through
// the single-match team pictures, two through the world-cup ones, all four sharing one
// position. They change pictures only; nothing reads the choice.
//
// Also the stepping that every picture selector of the menu uses (PictureSelector).

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/ref_traits.h"
#include "engine/core/script.h"
#include "engine/render/sprite.h"
#include "engine/widgets/image.h"

namespace cricket {

// One step of a picture selector whose position is shared with other selectors.
struct PictureSelector {
    enum class Direction { Forward, Backward };

    // Forward: position + 1, wrapping to 0 at the array's length (a position beyond a
    // shorter array wraps too). Backward: position − 1, wrapping to the last picture
    // below 0; a position beyond the array's end is clamped to its last picture.
    // Then `image` shows pictures[position]. An empty array or a missing image is an
    // error on the log naming `where` (the handler) and the field, and nothing changes.
    static void Step(Direction direction, int32_t& position, const std::vector<engine::Ref<engine::Sprite>>& pictures,
                     engine::Image* image, std::string_view where, std::string_view arrayName,
                     std::string_view imageName);
    // Shows pictures[position] on `image` (the errors as Step's); false when it could not.
    static bool Show(int32_t position, const std::vector<engine::Ref<engine::Sprite>>& pictures, engine::Image* image,
                     std::string_view where, std::string_view arrayName, std::string_view imageName);
};

class TeamSelectionScript : public engine::Script {
public:
    std::vector<engine::Ref<engine::Sprite>> images;          // team pictures for single matches
    std::vector<engine::Ref<engine::Sprite>> WorldCupimages;  // team pictures for the world cup
    engine::Ref<engine::Image> ImageSingle;                   // first single-match picture
    engine::Ref<engine::Image> ImagesDouble;                  // second single-match picture
    engine::Ref<engine::Image> WorldCupImageSingle;           // first world-cup picture
    engine::Ref<engine::Image> WOrldCupImageSecond;           // second world-cup picture

    // Button handlers: forward and backward steps of each image widget (see PictureSelector).
    void Next();
    void Previous();
    void Next1();
    void Previous1();
    void WordCupNext();
    void WorldCupPrevious();
    void WorldCupNext1();
    void WorldCupPrevious1();

    // The position shared by the four selectors.
    int32_t Index() const { return index_; }

protected:
    // Starts the shared position at 0 (no picture changes).
    void OnFirstFrame() override;

private:
    friend void RegisterTeamSelectionTypes();
    int32_t index_ = 0;
};

// Registers TeamSelectionScript (part of RegisterMainMenuTypes).
void RegisterTeamSelectionTypes();

}  // namespace cricket
