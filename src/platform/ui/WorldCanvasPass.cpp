// WorldCanvasPass: a small textured, vertex-coloured program over ImGui's vertex layout.
#include "platform/ui/WorldCanvasPass.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/log/Log.h"
#include "platform/render/GlProgram.h"

namespace engine {
namespace {

// Uploads one ImGui draw list at a time and draws its triangles on a plane in the 3-D view. Draw
// first calls Ready, which on first use links this program and creates the vertex array and the
// two buffers that each later draw refills. A SavedState then brackets the GL calls, reading the
// state when constructed and putting it back when Draw returns. ReleaseGl zeroes the object names,
// so a later Draw builds everything again.
constexpr const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uMvp * vec4(aPosition, 0.0, 1.0);
}
)";

// The vertex colour tints the texel and the alphas multiply: 0.5 on a texel of 0.5 blends at 0.25.
constexpr const char* kFragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    fragColour = vColour * texture(uTexture, vUv);
}
)";

// The state we change, put back afterwards so the screen UI and later overlays see what they expect.
struct SavedState {
    GLint program = 0, vao = 0, arrayBuffer = 0, texture = 0, activeTexture = 0;
    GLboolean depthTest = GL_FALSE, depthMask = GL_TRUE, blend = GL_FALSE, cull = GL_FALSE,
              scissor = GL_FALSE;
    GLint depthFunc = GL_LESS, blendSrcRgb = 0, blendDstRgb = 0, blendSrcAlpha = 0, blendDstAlpha = 0;
    GLint viewport[4] = {};

    SavedState() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // Texture bindings belong to a unit, so unit 0, the one Draw uses, must be active before
        // its binding is read. The caller's active unit is read just before, or it would be lost.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
        blend = glIsEnabled(GL_BLEND);
        cull = glIsEnabled(GL_CULL_FACE);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetIntegerv(GL_VIEWPORT, viewport);
    }
    ~SavedState() {
        auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
        glUseProgram(static_cast<GLuint>(program));
        glBindVertexArray(static_cast<GLuint>(vao));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        // Unit 0 is still active here, so the texture returns to the unit it was read from; only
        // then is the caller's unit made active again.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        set(GL_DEPTH_TEST, depthTest);
        glDepthMask(depthMask);
        glDepthFunc(static_cast<GLenum>(depthFunc));
        set(GL_BLEND, blend);
        set(GL_CULL_FACE, cull);
        set(GL_SCISSOR_TEST, scissor);
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
};

}  // namespace

// Creates the GL objects once. A failed link is remembered, so the error is logged once instead of
// on every draw, until ReleaseGl clears the flag.
bool WorldCanvasPass::Ready() {
    if (program_) return true;
    if (failed_) return false;
    std::string error;
    program_ = gl::LinkProgram(kVertexSource, kFragmentSource, "world canvas", &error);
    if (!program_) {
        Log::Error(error);
        failed_ = true;
        return false;
    }
    mvpLocation_ = glGetUniformLocation(program_, "uMvp");
    textureLocation_ = glGetUniformLocation(program_, "uTexture");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);  // recorded in the vertex array
    constexpr auto kStride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the four colour bytes to 0..1 for the shader's vec4: 255 becomes 1.0 and
    // 51 becomes 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
    // Unbound so that later element buffer bindings elsewhere do not alter this vertex array.
    glBindVertexArray(0);
    return true;
}

void WorldCanvasPass::Draw(const ImDrawList& list, const Mat4& model, const Mat4& viewProjection, int width,
                           int height) {
    // An empty list returns before Ready, so it never causes the GL objects to be built.
    if (list.IdxBuffer.Size == 0 || !Ready()) return;
    SavedState saved;
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes too, so a canvas is not rejected where its depth matches the scene's
    // exactly.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);  // later world canvases and overlays still see the scene's depth
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE as its source factor to keep an opaque target opaque: 0.5 over 1 gives 0.5
    // + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);  // a sign reads from either side
    glDisable(GL_SCISSOR_TEST);

    glUseProgram(program_);
    // Applied right to left: canvas plane to world, then world to clip space.
    const Mat4 mvp = viewProjection * model;
    glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniform1i(textureLocation_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Reallocates the store on each draw, so a list of any size fits and the previous canvas's
    // data need not be waited for.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert)),
                 list.VtxBuffer.Data, GL_STREAM_DRAW);
    // Reaches ebo_ through the vertex array bound above; with another array bound, it would
    // overwrite that array's indices.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size * sizeof(ImDrawIdx)),
                 list.IdxBuffer.Data, GL_STREAM_DRAW);
    // ImGui can be configured for 16-bit or 32-bit indices, so the type follows its size.
    constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        if (cmd.UserCallback || cmd.ElemCount == 0) continue;
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.GetTexID())));
        // IdxOffset counts indices and is scaled to bytes: 300 with 2-byte indices starts at byte
        // 600. VtxOffset is added to each index, which lets 16-bit indices reach vertices beyond
        // 65535.
        glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), kIndexType,
                                 reinterpret_cast<const void*>(cmd.IdxOffset * sizeof(ImDrawIdx)),
                                 static_cast<GLint>(cmd.VtxOffset));
    }
    glBindVertexArray(0);
}

void WorldCanvasPass::ReleaseGl() {
    // Once the window's context is gone its objects went with it; only forget the names then.
    if (SDL_GL_GetCurrentContext()) {
        if (vao_) glDeleteVertexArrays(1, &vao_);
        if (vbo_) glDeleteBuffers(1, &vbo_);
        if (ebo_) glDeleteBuffers(1, &ebo_);
        if (program_) glDeleteProgram(program_);
    }
    // Zero names make Ready build afresh, and clearing failed_ allows another link attempt in a
    // new context.
    vao_ = vbo_ = ebo_ = program_ = 0;
    failed_ = false;
}

}  // namespace engine
