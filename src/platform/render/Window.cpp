// Window: SDL video start-up and the GL context.
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/render/RenderSystem.h"

namespace engine {

// Brings up SDL video, a window and an OpenGL 3.3 core context in that order, and hands them over
// as one owning object. Any failure returns null with the reason in *error, and the destructor
// undoes whatever steps were reached.
std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = std::string("no display available (") + SDL_GetError() + ")";
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!config.visible) flags |= SDL_WINDOW_HIDDEN;
    // From here on an early return runs the destructor, which balances the successful video start
    // above.
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  config.width, config.height, flags);
    if (!w->window_) {
        *error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return nullptr;  // the destructor shuts video down again
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        *error = std::string("cannot create an OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // The engine's frame limiter paces frames, not the swap.
    SDL_GL_SetSwapInterval(0);
    // Epoxy reports the version as ten times the major plus the minor, so 3.3 is 33; the query
    // needs the context to be current.
    if (epoxy_gl_version() < 33) {
        *error = "OpenGL 3.3 is not available";
        return nullptr;
    }
    return w;
}

Window::~Window() {
    // Reverse order of creation: the context goes before its window, and video last.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const {
    int w = 0, h = 0;
    // Pixels, not window units: with high-DPI allowed, a window 800 units wide at scale 2 gives
    // 1600.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
