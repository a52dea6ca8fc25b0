#pragma once
// The size in pixels of the surface the cameras draw on. The platform links it to its
// Screen (InstallPlatformServices), so that the render module reads and sets the one
// screen size without depending on the platform; unlinked it keeps its own (1280×720).

#include <functional>

namespace engine {

class SurfaceSize {
public:
    static int Width();
    static int Height();
    // Sets the size (the window back end on resize); sizes below 1 become 1.
    static void Set(int width, int height);
    // Reads and writes the size through these from now on (empty functions unlink).
    static void Link(std::function<int()> width, std::function<int()> height, std::function<void(int, int)> set);
};

}  // namespace engine
