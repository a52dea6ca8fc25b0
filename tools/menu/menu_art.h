#pragma once
// The pieces shared by the front end's pictures: the roster's teams, lettering as shapes,
// soft shadows and glows, ribbons, and the drawings (bat, ball, trophy) that several use.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/common/canvas.h"
#include "tools/common/geometry.h"
#include "tools/common/paint.h"

namespace tools {

// One side of the roster: its names and kit colours.
struct Team {
    std::string name;
    std::string shortName;
    Color jersey;
    Color sleeve;
};

// The teams of `file` in order ("#Name/SHORT" headers, "Jersey-r,g,b" and "Sleeve-r,g,b"
// lines); throws std::runtime_error naming the file and line of anything malformed.
std::vector<Team> ReadRoster(const std::filesystem::path& file);

// A line of bold lettering as a signed-distance shape: the ink is centred on `centre`,
// `height` is the font's pixel height, and the line shrinks to `maxWidth` pixels if wider (0 = any).
Shape TextShape(const std::string& text, Vec2 centre, float height, float maxWidth = 0.0F);

// Paints the shape with a colour chosen per sample: fn(point, distance) returns it.
void FillWith(Canvas& canvas, const Shape& shape, const std::function<Color(Vec2, float)>& fn);
// A soft shadow of the shape moved by `offset`, fading over `blur` pixels, blended over.
void DropShadow(Canvas& canvas, const Shape& shape, Vec2 offset, float blur, Color colour);
// A glow around the shape that falls off over `radius` pixels outside it.
void Glow(Canvas& canvas, const Shape& shape, float radius, Color colour);

// Heavy lettering: a vertical gradient, a dark outline, a gloss on the upper half, a drop shadow.
struct LetterStyle {
    Color top = Hex(0xFFFFFF);
    Color bottom = Hex(0xE8ECF4);
    Color outline = Hex(0x1B2440);
    float outlineWidth = 3.0F;
    Color shadow = Hex(0x000000, 0.45F);
    Vec2 shadowOffset{0.0F, 3.0F};
    float shadowBlur = 3.0F;
    float gloss = 0.25F;
};
void PaintLetters(Canvas& canvas, const Shape& text, const LetterStyle& style);

// A ribbon banner across `box` in `colour` with folded tails at both ends and `caption` on it.
void PaintRibbon(Canvas& canvas, Box box, Color colour, const std::string& caption, float textHeight);

// A glossy, shaded fill of `colour` (a mild pillow with a sheen on the upper half).
Style Glossy(Color colour, float depth = 8.0F);

// A cricket bat from the handle's end to the toe, `width` across the blade.
Shape BatShape(Vec2 handleEnd, Vec2 toe, float width);
// A red leather ball with its seam, centred at `centre`; `seamTurn` (radians) tilts the seam.
void PaintBall(Canvas& canvas, Vec2 centre, float radius, float seamTurn = -0.5F);
// A willow bat with a red grip.
void PaintBat(Canvas& canvas, Vec2 handleEnd, Vec2 toe, float width);
// The outline of a cup on a plinth, `height` pixels tall about `centre` (for silhouettes).
Shape TrophyShape(Vec2 centre, float height);
// The same cup painted in shaded gold on a wooden plinth.
void PaintTrophy(Canvas& canvas, Vec2 centre, float height);
// A five-pointed star, point up; `radius` rounds (and grows) its corners.
Shape StarShape(Vec2 centre, float outer, float inner, float radius = 0.0F);

// Each family of pictures; `folder` is assets/resources/art/<menu or stadium>.
void MakeBackground(const std::filesystem::path& folder);
void MakeLogoAndPosters(const std::filesystem::path& folder);
void MakeBadges(const std::filesystem::path& folder);
void MakePitches(const std::filesystem::path& folder);
void MakeFaces(const std::filesystem::path& folder);
void MakeIcons(const std::filesystem::path& folder);
void MakeCrests(const std::filesystem::path& folder, const std::vector<Team>& teams);
void MakeFlags(const std::filesystem::path& folder, const std::vector<Team>& teams);
void MakeStadiumSigns(const std::filesystem::path& folder);

// "name_07.png" for index 7.
std::string Numbered(const std::string& stem, int index);

}  // namespace tools
