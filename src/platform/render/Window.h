// Window: the SDL window and its OpenGL 3.3 core context.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowConfig;

class Window {
public:
    /// Opens a window with a current GL context; null (with the reason in *error) when it cannot.
    static std::unique_ptr<Window> Open(const WindowConfig& config, std::string* error);
    ~Window();
    Window(const Window&) = delete;

    /// Drawable size in pixels.
    int width() const;
    int height() const;
    void Swap();
    SDL_Window* sdl() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine
