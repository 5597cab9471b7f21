/*
 * Replays Dear ImGui's draw lists through the batch program. SetState fixes the GL state and
 * projection, then Draw streams each list's vertices and indices into one shared vertex array and
 * issues its commands with their own clip rectangle and texture. Textures come from GlResources by
 * bare pointer, so the resources must outlive the drawer.
 */
#include "platform/window/gl/GuiDrawer.h"

#include "platform/math/Color.h"
#include "platform/render/material/Texture2D.h"
#include "platform/window/gl/GlApi.h"
#include "platform/window/gl/GlResources.h"
#include "platform/window/gl/GlShaders.h"

#include <imgui.h>

#include <cstddef>

namespace engine {

GuiDrawer::GuiDrawer(GlResources& resources)
    : resources_(resources),
      program_(std::make_unique<GlProgram>("gui", shaders::kBatchVertex, shaders::kBatchFragment)),
      // Two position components: the shader's z and w come out as 0 and 1.
      arrays_(GlVertexLayout{sizeof(ImDrawVert), 2, offsetof(ImDrawVert, pos), offsetof(ImDrawVert, uv),
                             offsetof(ImDrawVert, col)}) {}

GuiDrawer::~GuiDrawer() = default;

// Kept apart from Draw because a command list can ask for this state again midway, after a
// callback has changed it.
void GuiDrawer::SetState(const ImDrawData& data, int width, int height) {
    const GlApi& gl = Gl();
    gl.Viewport(0, 0, width, height);
    gl.Enable(GL_BLEND);
    gl.BlendEquation(GL_FUNC_ADD);
    // Alpha has its own source factor of 1, so the target's alpha builds up as coverage: 0.5 over
    // 0 gives 0.5, not 0.25.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_DEPTH_TEST);
    gl.Enable(GL_SCISSOR_TEST);
    program_->Use();
    program_->Set("uTexture", 0);
    program_->Set("uTint", Color::White());
    // GUI pixels have +Y down: the projection's top is the display's first row.
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    program_->Set("uViewProj", Matrix4x4::Ortho(l, r, b, t, -1.0f, 1.0f));
    gl.BindVertexArray(arrays_.vao);
    gl.ActiveTexture(GL_TEXTURE0);
}

void GuiDrawer::Draw(ImDrawData& data, int width, int height) {
    // Also guards the divisions below against a display of zero size.
    if (data.DisplaySize.x <= 0.0f || data.DisplaySize.y <= 0.0f || data.CmdListsCount == 0) return;
    const GlApi& gl = Gl();
    SetState(data, width, height);
    // Display units to framebuffer pixels: 1600 pixels for a display 800 wide gives 2.
    const float sx = static_cast<float>(width) / data.DisplaySize.x;
    const float sy = static_cast<float>(height) / data.DisplaySize.y;
    const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        gl.BindBuffer(GL_ARRAY_BUFFER, arrays_.vbo);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * sizeof(ImDrawVert),
                      list.VtxBuffer.Data, GL_STREAM_DRAW);
        // Goes to the index buffer of the vertex array SetState bound, so that binding must still
        // stand here.
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * sizeof(ImDrawIdx),
                      list.IdxBuffer.Data, GL_STREAM_DRAW);
        for (int c = 0; c < list.CmdBuffer.Size; ++c) {
            const ImDrawCmd& cmd = list.CmdBuffer[c];
            if (cmd.UserCallback) {
                // This value is a marker, not a function, and must not be called.
                if (cmd.UserCallback == ImDrawCallback_ResetRenderState)
                    SetState(data, width, height);
                else
                    cmd.UserCallback(&list, &cmd);
                continue;
            }
            const float x0 = (cmd.ClipRect.x - data.DisplayPos.x) * sx;
            const float y0 = (cmd.ClipRect.y - data.DisplayPos.y) * sy;
            const float x1 = (cmd.ClipRect.z - data.DisplayPos.x) * sx;
            const float y1 = (cmd.ClipRect.w - data.DisplayPos.y) * sy;
            // A negative width or height would be a GL error in Scissor.
            if (x1 <= x0 || y1 <= y0) continue;
            // Scissor counts from the bottom: in a height of 600, a clip from 100 to 200 starts at
            // 400 and is 100 high.
            gl.Scissor(static_cast<GLint>(x0), static_cast<GLint>(height - y1), static_cast<GLsizei>(x1 - x0),
                       static_cast<GLsizei>(y1 - y0));
            const auto* texture = static_cast<const Texture2D*>(cmd.TextureId);
            // A null texture id gets the white texture, leaving plain vertex colour.
            gl.BindTexture(GL_TEXTURE_2D, resources_.GetTexture(texture));
            // IdxOffset counts indices, so it is scaled to bytes. VtxOffset is added to each
            // index, which lets 16-bit indices reach past vertex 65535.
            gl.DrawElementsBaseVertex(
                GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                reinterpret_cast<const void*>(static_cast<std::size_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)),
                static_cast<GLint>(cmd.VtxOffset));
        }
    }
    // Left on, the scissor would also cut later clears and draws to the last clip rectangle.
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_BLEND);
    gl.BindVertexArray(0);
}

} // namespace engine
