/*
 * Places items in rows and columns through a stack of levels, one per scope or group. BeforeItem
 * spends the space requested since the last item by moving ImGui's cursor, and AfterItem records
 * how far the level now reaches. Flexible spaces need a size before the items after them are
 * known, so they use the measurements that PopScope and EndGroup stored in the pass before; in a
 * level's first pass they are 0.
 */
#include "platform/gui/GuiLayoutStack.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>

namespace engine {

void GuiLayoutStack::BeginPass() {
    levels_.clear();
    // Only the last pass's measurements survive, so a level that is left out for one pass starts
    // again without any.
    previous_.swap(current_);
    current_.clear();
}

void GuiLayoutStack::PushScope() {
    Level level;
    level.id = ImGui::GetID("##tess.layout.scope");
    level.origin = ImGui::GetCursorScreenPos().y;
    level.room = ImGui::GetContentRegionAvail().y;
    level.extent = level.origin;
    levels_.push_back(level);
}

void GuiLayoutStack::PopScope() {
    if (levels_.empty()) return;
    Remember(levels_.back());
    levels_.pop_back();
}

void GuiLayoutStack::BeforeItem() {
    if (levels_.empty()) return;
    Level& l = levels_.back();
    const float gap = l.pendingSpace + l.pendingFlex;
    if (l.axis == Axis::Horizontal) {
        if (l.items > 0) {
            // A negative spacing would mean "the default" to SameLine: go there, then move back.
            const float total = ImGui::GetStyle().ItemSpacing.x + gap;
            ImGui::SameLine(0.0f, std::max(total, 0.0f));
            if (total < 0.0f) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + total);
        } else if (gap != 0.0f) {
            ImGui::SetCursorPosX(ImGui::GetCursorPosX() + gap);
        }
    } else if (gap != 0.0f) {
        ImGui::SetCursorPosY(ImGui::GetCursorPosY() + gap);
    }
    // Summed so that Remember can take the flexible part out of the measured length again.
    l.flexApplied += l.pendingFlex;
    l.pendingSpace = 0.0f;
    l.pendingFlex = 0.0f;
}

void GuiLayoutStack::AfterItem() {
    if (levels_.empty()) return;
    Level& l = levels_.back();
    ++l.items;
    const ImVec2 max = ImGui::GetItemRectMax();
    l.extent = std::max(l.extent, l.axis == Axis::Horizontal ? max.x : max.y);
}

void GuiLayoutStack::BeginGroup(Axis axis) {
    // The group is itself an item of the level around it, so that level's pending space is spent
    // before the group's origin is read.
    BeforeItem();
    std::uintptr_t ordinal = 0;
    for (auto it = levels_.rbegin(); it != levels_.rend(); ++it)
        if (!it->isGroup) {
            // Groups are numbered from 1 within the nearest scope, nested ones included, so an id
            // matches the last pass's only while groups begin in the same order.
            ordinal = static_cast<std::uintptr_t>(++it->groupsBegun);
            break;
        }
    ImGui::BeginGroup();
    Level level;
    level.axis = axis;
    level.isGroup = true;
    level.id = ImGui::GetID(reinterpret_cast<const void*>(ordinal));
    const ImVec2 cursor = ImGui::GetCursorScreenPos();
    const ImVec2 room = ImGui::GetContentRegionAvail();
    level.origin = axis == Axis::Horizontal ? cursor.x : cursor.y;
    level.room = axis == Axis::Horizontal ? room.x : room.y;
    level.extent = level.origin;
    levels_.push_back(level);
}

void GuiLayoutStack::EndGroup() {
    if (levels_.empty() || !levels_.back().isGroup) return;
    Remember(levels_.back());
    levels_.pop_back();
    ImGui::EndGroup();
    // ImGui's last item is now the whole group, and with the group's level popped it counts for
    // the level around it.
    AfterItem();
}

void GuiLayoutStack::Space(float pixels) {
    if (!levels_.empty()) levels_.back().pendingSpace += pixels;
}

void GuiLayoutStack::FlexibleSpace() {
    if (levels_.empty()) return;
    Level& l = levels_.back();
    ++l.flexCount;
    const auto it = previous_.find(l.id);
    // With a room of 300, fixed content of 100 and two flexible spaces last pass, each gets (300 -
    // 100) / 2 = 100; content larger than the room gives 0.
    if (it != previous_.end() && it->second.flexCount > 0)
        l.pendingFlex += std::max(0.0f, (l.room - it->second.fixed) / static_cast<float>(it->second.flexCount));
}

void GuiLayoutStack::Remember(const Level& level) {
    if (level.flexCount == 0) return;
    // If the items reach 300 past the origin and 200 of that was flexible space, 100 is stored as
    // fixed, so an unchanged layout gets the same spaces next pass.
    const float used = level.items > 0 ? level.extent - level.origin : 0.0f;
    current_[level.id] = {used - level.flexApplied, level.flexCount};
}

} // namespace engine
