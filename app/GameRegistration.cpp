#include "app/GameRegistration.h"

#include "platform/input/InputActionAsset.h"
#include "platform/serialization/FileValidators.h"
#include "platform/serialization/PlatformTypes.h"

namespace tessaryn {

void RegisterAllTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    engine::RegisterPlatformTypes();
}

void RegisterFileValidators() {
    engine::FileValidators::Register(
        ".inputactions.json",
        [](const std::filesystem::path& path, const std::string& file, engine::ValidationContext&) {
            engine::LoadReport report;
            const std::string prefix = path.string() + ": ";
            for (std::string e : engine::ValidateInputActionsFile(path)) {
                if (e.rfind(prefix, 0) == 0)
                    e.erase(0, prefix.size());
                report.Add(file, "", std::move(e));
            }
            return report;
        });
}

} // namespace tessaryn
