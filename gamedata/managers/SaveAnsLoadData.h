#pragma once
// A test component of the save flow: once per frame, Space going down reports a save and Return going down reports a
// load, as errors so they stand out in the log. It saves and loads nothing; the record it holds is designer data.

#include "gamedata/records/JsonDataSaverObject.h"

#include "platform/core/Behaviour.h"

namespace Quorvane {

class SaveAnsLoadData : public engine::Behaviour {
public:
    JsonDataSaverObject saverObject;

    void Update() override;

    static void RegisterType();
};

} // namespace Quorvane
