#pragma once
// The headless GUI back end: draws nothing and keeps the item records and draw-data counts of the last frames.

#include "platform/gui/IGuiRenderer.h"

#include <cstddef>
#include <deque>

namespace engine {

class RecordingGuiRenderer final : public IGuiRenderer {
public:
    /// Frames kept when nobody says otherwise.
    static constexpr std::size_t kDefaultCapacity = 8;

    /// Keeps the last `capacity` frames (at least 1).
    explicit RecordingGuiRenderer(std::size_t capacity = kDefaultCapacity);

    bool WantsFrameRecord() const override { return true; }
    void RenderFrame(ImDrawData& drawData, const GuiFrameRecord& record) override;

    /// The frames kept, oldest first.
    const std::deque<GuiFrameRecord>& Frames() const { return frames_; }
    /// The newest frame; an empty record before the first one.
    const GuiFrameRecord& Last() const;
    /// Forgets every frame kept.
    void Clear() { frames_.clear(); }

private:
    std::size_t capacity_;
    std::deque<GuiFrameRecord> frames_;
};

} // namespace engine
