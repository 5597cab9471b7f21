/*
 * Draws nothing: each frame's item record is copied into a bounded queue and completed there with
 * counts taken from the draw data.
 */
#include "platform/gui/RecordingGuiRenderer.h"

#include <imgui.h>

#include <algorithm>

namespace engine {

RecordingGuiRenderer::RecordingGuiRenderer(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

void RecordingGuiRenderer::RenderFrame(ImDrawData& drawData, const GuiFrameRecord& record) {
    // Makes room before adding; capacity_ is at least 1, so a full queue has a frame to drop.
    if (frames_.size() == capacity_) frames_.pop_front();
    GuiFrameRecord& kept = frames_.emplace_back(record);
    kept.drawLists = drawData.CmdListsCount;
    kept.vertices = drawData.TotalVtxCount;
    kept.indices = drawData.TotalIdxCount;
    kept.drawCommands = 0;
    for (int i = 0; i < drawData.CmdListsCount; ++i)
        kept.drawCommands += drawData.CmdLists[i]->CmdBuffer.Size;
}

const GuiFrameRecord& RecordingGuiRenderer::Last() const {
    static const GuiFrameRecord empty;
    return frames_.empty() ? empty : frames_.back();
}

} // namespace engine
