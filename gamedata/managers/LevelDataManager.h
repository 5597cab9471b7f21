#pragma once
// The level progress: which levels were completed and with how many stars. The first live instance of a scene is
// the one everybody uses (Instance); a later one destroys its own object.
//
// The level-progress file "/AssaultMode.dat" is Base64 of an indented JSON array of {"LevelNumber": integer,
// "Stars": integer}, in order of first completion. It is read fresh and rewritten whole on every call.

#include "gamedata/records/LevelData.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvane {

class LevelDataManager : public engine::Behaviour {
public:
    /// The live instance: the first manager created in the scene; empty once it is destroyed.
    static inline engine::Handle<LevelDataManager> Instance;
    /// The level-progress file, relative to the data folder.
    static constexpr std::string_view levelProgressFile = "/AssaultMode.dat";

    /// The level-progress file's name; empty until the manager is created.
    std::string filePathAssaultLevel;

    /// Takes Instance (or destroys this object when another instance lives) and creates the file empty when
    /// there is none.
    void Awake() override;

    /// Records a completed level: levelNumber (1-based) and stars both > 0, else nothing is recorded. A level
    /// already in the list keeps its stars unless `stars` is larger; a new one is appended. The file is rewritten
    /// in both cases. True when written.
    bool SetAssaultLevelData(std::int32_t levelNumber, std::int32_t stars);
    /// The recorded levels (the file's, or its backup's when the file is damaged); empty when neither decodes.
    std::vector<LevelData> GetAssaultLevelData() const;
    /// The largest recorded LevelNumber, 0 when none. Not a count: gaps are not noticed.
    std::int32_t GetAssaultCompletedLevel() const;

    /// Registers the component.
    static void RegisterType();
};

} // namespace Quorvane
