#pragma once
// The back end that puts a GUI frame on the screen. The recording back end (tests, headless runs) keeps what each
// frame drew; the window layer implements one with OpenGL.

#include "platform/gui/GuiFrameRecord.h"

struct ImDrawData;

namespace engine {

class IGuiRenderer {
public:
    virtual ~IGuiRenderer() = default;

    /// True when the back end reads the item records of each frame; only then does the GUI pass make them.
    virtual bool WantsFrameRecord() const { return false; }

    /// Called at GuiBegin with the GUI's context current, before the GUI frame starts (input is already fed): the
    /// place to refresh back-end state the frame needs (clipboard functions, uploads of changed textures).
    virtual void BeginFrame() {}

    /// Draws one frame; called at GuiEnd with the GUI's context current. `drawData` is the frame's draw lists in GUI
    /// pixels (origin top-left, +Y down, display size from the Screen service); the back end may rewrite the
    /// commands' texture ids in place. Every command's TextureId is a `Texture2D*` that stays alive until the next
    /// frame's GuiBegin (the font atlas is GuiSystem::GetFontTexture()); texture coordinates follow the Texture2D row
    /// order (row 0 at v = 0), so pixels upload as stored. Commands may use VtxOffset (large lists with 16-bit
    /// indices). `record` holds the frame's items when WantsFrameRecord(), else it is empty.
    virtual void RenderFrame(ImDrawData& drawData, const GuiFrameRecord& record) = 0;
};

} // namespace engine
