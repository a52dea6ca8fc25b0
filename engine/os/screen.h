#pragma once
// The size and pixel density of the surface the game draws on.

namespace engine {

class Screen {
public:
    // Width of the drawing surface in pixels; 1280 until a back end sets it.
    static int Width();
    // Height of the drawing surface in pixels; 720 until a back end sets it.
    static int Height();
    // Sets the size in pixels (window back end on resize, headless runs, tests); sizes below 1 become 1.
    static void SetSize(int width, int height);

    // Dots per inch of the display; 96 until a back end sets it.
    static float Dpi();
    // Sets the dots per inch; a value that is not a positive finite number is refused with an error.
    static void SetDpi(float dpi);
};

}  // namespace engine
