#pragma once
// Automatic layout for the GUI pass: horizontal and vertical groups, fixed and flexible spaces.
//
// The GUI library stacks items vertically; a horizontal group keeps each item after its first on the same line. A
// flexible space takes an equal share of the room the group's other items leave, measured in the previous pass (an
// immediate-mode GUI does not know what follows yet), so a layout with flexible spaces settles in its second frame.
// Windows and scroll views open a vertical scope of their own.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class GuiLayoutStack {
public:
    enum class Axis { Horizontal, Vertical };

    /// Starts a pass: no scope open; the last pass's measurements serve its flexible spaces.
    void BeginPass();
    /// A window or scroll view began: a vertical scope at the cursor.
    void PushScope();
    /// The innermost scope ends (its groups must be closed).
    void PopScope();
    /// Places the cursor for the next item of the innermost group or scope (applies pending space).
    void BeforeItem();
    /// Notes the item just drawn.
    void AfterItem();
    /// Opens a group as the next item of the innermost level.
    void BeginGroup(Axis axis);
    /// Closes the innermost group, which becomes an item of the level around it.
    void EndGroup();
    /// Adds `pixels` (any finite value; negative pulls items closer) before the next item, along the level's axis.
    void Space(float pixels);
    /// Adds a share of the free room before the next item.
    void FlexibleSpace();
    /// True when no scope is open.
    bool Empty() const { return levels_.empty(); }

private:
    struct Level {
        Axis axis = Axis::Vertical;
        bool isGroup = false; ///< a group (else a window or scroll view scope)
        std::uint32_t id = 0; ///< stable from pass to pass while the layout's structure is
        float origin = 0.0f;  ///< screen coordinate along the axis where the level starts
        float room = 0.0f;    ///< room along the axis at the start
        float extent = 0.0f;  ///< furthest coordinate along the axis an item reached
        int items = 0;
        int groupsBegun = 0; ///< scopes: groups opened in it so far, which gives them their ids
        float pendingSpace = 0.0f;
        float pendingFlex = 0.0f;
        float flexApplied = 0.0f;
        int flexCount = 0;
    };
    struct Measurement {
        float fixed = 0.0f; ///< length of the items and fixed spaces
        int flexCount = 0;
    };

    /// Keeps a level's measurement for the next pass's flexible spaces.
    void Remember(const Level& level);

    std::vector<Level> levels_;
    std::unordered_map<std::uint32_t, Measurement> previous_, current_;
};

} // namespace engine
